// The game-analytics SDK: one initialisation request, which the SDK accepts again and again.
#pragma once

#include "platform/scene/System.h"

namespace brasvel {

class Analytics : public System {
  public:
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace brasvel
