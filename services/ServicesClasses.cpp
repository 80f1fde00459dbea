#include "services/ServicesClasses.h"

#include "services/AdManager.h"
#include "services/AdServiceInit.h"
#include "services/AnalyticsInit.h"
#include "services/AnalyticsInitManager.h"
#include "services/AttributionInitManager.h"
#include "services/MediationInitManager.h"
#include "services/MediationPauseNotifier.h"
#include "services/RewardedVideoScreen.h"
#include "services/SocialManager.h"
#include "services/SocialRequestScreen.h"

namespace brasvel {

void RegisterServicesClasses(TypeRegistry& types) {
    types.Register<SocialManager>();
    types.Register<SocialRequestScreen>();
    types.Register<AnalyticsInit>();
    types.Register<AnalyticsInitManager>();
    types.Register<AttributionInitManager>();
    types.Register<AdManager>();
    types.Register<AdServiceInit>();
    types.Register<MediationInitManager>();
    types.Register<MediationPauseNotifier>();
    types.Register<RewardedVideoScreen>();
}

}  // namespace brasvel
