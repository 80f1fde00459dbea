#include "services/AnalyticsInitManager.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"

namespace brasvel {

void AnalyticsInitManager::OnFirstFrame() {
    Analytics* sdk = GetWorld().Context().Find<Analytics>();
    if (!sdk) return;
    sdk->Initialize();
    Log().Write("Analytics initialised (manager)");
}

}  // namespace brasvel
