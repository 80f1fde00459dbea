#include "services/MediationInitManager.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediation.h"
#include "services/AdSettings.h"

namespace brasvel {

void MediationInitManager::OnFirstFrame() {
    World& world = GetWorld();
    const AdSettings* settings = AdSettings::Of(world);
    AdMediation* mediation = world.Context().Find<AdMediation>();
    if (!settings || !settings->mediationUsable || !mediation) {
        Log().Warn("Mediation SDK not initialised: no usable settings");
        return;
    }
    const std::vector<std::string> units = {"rewardedvideo", "interstitial", "offerwall", "banner"};
    if (!mediation->Initialize(settings->mediationAppKey, units)) {
        Log().Warn("Mediation SDK refused the app key");
        return;
    }
    Log().Write("Mediation SDK initialised");
    mediation->ValidateIntegration();
    Log().Write("Mediation integration validated");
}

}  // namespace brasvel
