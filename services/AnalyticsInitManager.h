// Starts the analytics service at its first frame. The service accepts a repeated start.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class AnalyticsInitManager : public Behaviour {
  public:
    void OnFirstFrame() override;
};

}  // namespace brasvel
