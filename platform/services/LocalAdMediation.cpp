#include "platform/services/LocalAdMediation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/Log.h"

namespace brasvel {

namespace {

constexpr std::array<std::string_view, 4> kKnownUnits = {"rewardedvideo", "interstitial",
                                                         "offerwall", "banner"};

}  // namespace

bool LocalAdMediation::Initialize(const std::string& appKey,
                                  const std::vector<std::string>& adUnits) {
    if (!IsAppKey(appKey)) {
        log_.Warn("Mediation: app key refused");
        return false;
    }
    adUnits_.clear();
    for (const std::string& unit : adUnits) {
        if (std::find(kKnownUnits.begin(), kKnownUnits.end(), unit) == kKnownUnits.end()) {
            log_.Warn("Mediation: unknown ad unit kind " + unit);
            continue;
        }
        adUnits_.push_back(unit);
    }
    initialized_ = true;
    return true;
}

bool LocalAdMediation::ValidateIntegration() {
    if (!initialized_) {
        log_.Warn("Mediation integration: not initialised");
        return false;
    }
    log_.Write("Mediation integration: " + std::to_string(adUnits_.size()) +
               " ad unit kinds, no adapters needed");
    return true;
}

void LocalAdMediation::OnApplicationPause(bool paused) {
    paused_ = paused;
    ++pauseReports_;
}

}  // namespace brasvel
