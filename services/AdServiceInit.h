// Starts the rewarded-video ad SDK with the app identifier of the deployment settings, on its
// first frame. Without usable settings the SDK is left alone and no video will load.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class AdServiceInit : public Behaviour {
  public:
    void OnFirstFrame() override;
};

}  // namespace brasvel
