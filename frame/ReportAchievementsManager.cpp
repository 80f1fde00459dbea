#include "frame/ReportAchievementsManager.h"

#include "frame/GameServicesManager.h"

namespace brasvel {

void ReportAchievementsManager::ShowAchievements() {
    GameServicesManager::ShowAchievementsUI(GetWorld());
}

}  // namespace brasvel
