#include "frame/ReportLeaderboardNrStarsGained.h"

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

void ReportLeaderboardNrStarsGained::OnFirstFrame() {
    // Nothing is sent yet: the star record reader of the same scene may still be counting in
    // its own first frame, and a score sent before sign-in completes would be dropped.
    _nrStarsGained = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    _sentNrStars.reset();
}

void ReportLeaderboardNrStarsGained::OnFrame() {
    _nrStarsGained = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    if (!GameServicesManager::Flags(GetWorld()).SignedIn || _sentNrStars == _nrStarsGained) return;
    GameServicesManager::AddNrStarsToLeaderboard(
        GetWorld(), AchievementIds::leaderboard_nr_stars_gained, _nrStarsGained);
    _sentNrStars = _nrStarsGained;
}

void ReportLeaderboardNrStarsGained::ShowLeaderboard() {
    GameServicesManager::ShowLeaderboardsUI(GetWorld());
}

}  // namespace brasvel
