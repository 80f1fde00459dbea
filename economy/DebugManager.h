// A debug control, placed only in the debug scene: gives the player 5000 coins and 80 stars to
// try the shops and the chapters.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class DebugManager : public Behaviour {
  public:
    static void Describe(ClassTable<DebugManager>& t) { t.Method<&DebugManager::SetCoins>(); }

    void SetCoins();
};

}  // namespace brasvel
