// The "Watch" control on a level's button in the level select: shown only where a replay of the
// player's best win of that level is kept, and a press plays it in the level (WatchSession).
// Sits on the control's own entity.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class WatchReplayButton : public Behaviour {
  public:
    int Level = 0;  // 1..45

    static void Describe(ClassTable<WatchReplayButton>& t) {
        t.Field<&WatchReplayButton::Level>().Method<&WatchReplayButton::Watch>();
    }

    void OnFirstFrame() override;
    void Watch();
};

}  // namespace brasvel
