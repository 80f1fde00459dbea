// Starts the ad-mediation SDK with the mediation app key of the deployment settings and the
// kinds of ad units, then has it check its integration, on its first frame.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class MediationInitManager : public Behaviour {
  public:
    void OnFirstFrame() override;
};

}  // namespace brasvel
