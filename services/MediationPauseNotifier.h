// Tells the ad-mediation SDK when the application goes to the background and comes back
// (a rewarded video covering the game counts as both).
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class MediationPauseNotifier : public Behaviour {
  public:
    void OnApplicationPause(bool paused) override;
};

}  // namespace brasvel
