// Starts the analytics service as it is created. The service accepts a repeated start.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class AnalyticsInit : public Behaviour {
  public:
    void OnCreate() override;
};

}  // namespace brasvel
