#include "services/AdServiceInit.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/RewardedAds.h"
#include "services/AdSettings.h"

namespace brasvel {

void AdServiceInit::OnFirstFrame() {
    World& world = GetWorld();
    const AdSettings* settings = AdSettings::Of(world);
    RewardedAds* ads = world.Context().Find<RewardedAds>();
    if (!settings || !settings->videosUsable || !ads) {
        Log().Warn("Ad SDK not initialised: no usable settings");
        return;
    }
    if (ads->Initialize(settings->appId))
        Log().Write("Ad SDK initialised");
    else
        Log().Warn("Ad SDK refused the app identifier");
}

}  // namespace brasvel
