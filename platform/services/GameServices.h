// The game-services SDK as a game reaches it: sign-in, achievement progress, leaderboard scores
// and the service's own screens. The World keeps its client under this interface
// (world.Context().Find<GameServices>()); an implementation that hands results from its own
// threads to the frame loop is also a System: every callback runs later on the main thread,
// during a frame, never inside the call that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brasvel {

// The client configuration; a default-constructed one holds the default settings.
struct GameServicesConfig {
    std::string playerName = "Player";  // shown for the local user where the service has none
};

class GameServices {
  public:
    virtual ~GameServices() = default;
    using ResultCallback = std::function<void(bool success)>;

    enum class Screen { None, Achievements, Leaderboard };

    struct AchievementView {
        std::string id;
        std::string name;
        double progress = 0;  // per cent, 0..100
        bool unlocked = false;
    };
    struct LeaderboardView {
        std::string id;
        std::string name;
        std::optional<int64_t> best;  // the local user's best score, if one was reported
    };

    // Sets the SDK's instance up with `config`; again later, it takes the new configuration.
    virtual void Initialize(const GameServicesConfig& config) = 0;
    // Makes the initialised instance the one that the calls below go to.
    virtual void Activate() = 0;

    // Signs the local user in; `done` receives whether that worked.
    virtual void Authenticate(ResultCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;

    // Progress in per cent (100 unlocks the achievement).
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                ResultCallback done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             ResultCallback done) = 0;

    // The service's screens. A service that draws none of its own reports the request through
    // ShownScreen, and the game shows the lists below in a panel of its own.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual Screen ShownScreen() const = 0;
    virtual void CloseScreen() = 0;
    virtual std::vector<AchievementView> Achievements() const = 0;
    virtual std::vector<LeaderboardView> Leaderboards() const = 0;
    virtual std::string PlayerName() const = 0;
};

}  // namespace brasvel
