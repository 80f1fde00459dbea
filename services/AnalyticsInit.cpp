#include "services/AnalyticsInit.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"

namespace brasvel {

void AnalyticsInit::OnCreate() {
    Analytics* sdk = GetWorld().Context().Find<Analytics>();
    if (!sdk) return;
    sdk->Initialize();
    Log().Write("Analytics initialised");
}

}  // namespace brasvel
