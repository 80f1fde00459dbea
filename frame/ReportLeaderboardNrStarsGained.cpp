#include "frame/ReportLeaderboardNrStarsGained.h"

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

void ReportLeaderboardNrStarsGained::OnFirstFrame() {
    _nrStarsGained = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    GameServicesManager::AddNrStarsToLeaderboard(
        GetWorld(), AchievementIds::leaderboard_nr_stars_gained, _nrStarsGained);
}

void ReportLeaderboardNrStarsGained::OnFrame() {
    _nrStarsGained = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
}

void ReportLeaderboardNrStarsGained::ShowLeaderboard() {
    GameServicesManager::ShowLeaderboardsUI(GetWorld());
}

}  // namespace brasvel
