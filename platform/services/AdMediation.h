// The ad-mediation SDK as a game reaches it: it is started with the app key and the kinds of ad
// units in use, can check its own integration, and is told when the application is paused and
// resumed. Nothing is requested or shown through it. A System of the World.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/System.h"

namespace brasvel {

class AdMediation : public System {
  public:
    // False when the key is refused; the SDK then stays off.
    virtual bool Initialize(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    // Checks the set-up; problems go to the SDK's own log lines. False when it found any.
    virtual bool ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace brasvel
