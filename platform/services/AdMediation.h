// The ad-mediation SDK as a game reaches it: it is started with the app key and the kinds of ad
// units in use, can check its own integration, and is told when the application is paused and
// resumed. Nothing is requested or shown through it. One per World, under this interface.
#pragma once

#include <string>
#include <vector>

namespace brasvel {

class AdMediation {
  public:
    virtual ~AdMediation() = default;
    // False when the key is refused; the SDK then stays off.
    virtual bool Initialize(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    // Checks the set-up; problems go to the SDK's own log lines. False when it found any.
    virtual bool ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // The SDK's key format: 8 hexadecimal digits. A deployment setting is checked against it
    // before any client sees it.
    static bool IsAppKey(const std::string& key);
};

}  // namespace brasvel
