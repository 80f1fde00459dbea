// The one wrapper through which the game reaches the game service: it starts the SDK and signs
// in once per run, and other behaviours report achievements and the star leaderboard through its
// class-wide operations. Reports are fire-and-forget; results only reach the debug log.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

namespace brasvel {

class World;

class GameServicesManager : public Behaviour {
  public:
    struct SharedFlags {
        // A sign-in attempt has completed in this run, whatever its outcome. Never cleared.
        bool SignedIn = false;
        // Achievements the player was told of in this run (saved as "AchievementEarned" keys).
        std::set<std::string, std::less<>> Told;
    };
    static SharedFlags& Flags(World& world);

    void OnFirstFrame() override;

    // `id` is a key of AchievementIds; reported as fully achieved even before sign-in. The
    // first report ever of an achievement also tells the player with a toast.
    static void UnlockAchievement(World& world, std::string_view id);
    static void ShowAchievementsUI(World& world);
    // Sends `nrStars` to the leaderboard `leaderboardId` (a key of AchievementIds), only once
    // the sign-in attempt has completed; before that the report is dropped.
    static void AddNrStarsToLeaderboard(World& world, std::string_view leaderboardId, int nrStars);
    static void ShowLeaderboardsUI(World& world);

  private:
    static void TellFirstEarning(World& world, std::string_view id);
};

}  // namespace brasvel
