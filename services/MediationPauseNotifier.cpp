#include "services/MediationPauseNotifier.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediation.h"

namespace brasvel {

void MediationPauseNotifier::OnApplicationPause(bool paused) {
    Log().Write(paused ? "Application paused" : "Application resumed");
    if (AdMediation* mediation = GetWorld().Context().Find<AdMediation>())
        mediation->OnApplicationPause(paused);
}

}  // namespace brasvel
