#include "services/AttributionInitManager.h"

#include "frame/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Attribution.h"

namespace brasvel {

bool AttributionInitManager::Connect(const char* doneLine) {
    Attribution* sdk = GetWorld().Context().Find<Attribution>();
    if (!sdk) return false;
    const std::string& key = DeploymentSettings::Of(GetWorld()).AttributionKey();
    if (!Attribution::IsWellFormedKey(key) || !sdk->Connect(key)) {
        Log().Warn("Attribution: no valid API key, not connected");
        return false;
    }
    Log().Write(doneLine);
    return true;
}

void AttributionInitManager::OnFirstFrame() {
    Connect("Attribution initialised");
}

void AttributionInitManager::OnApplicationPause(bool paused) {
    if (!paused) Connect("Attribution reconnected");
}

}  // namespace brasvel
