// Our own game service, kept on this machine: achievement progress and best scores are saved in
// "game_services.json" in the data folder, and the local user's sign-in always succeeds once the
// service is active. Sign-in finishes on a worker thread after a short delay, as a networked SDK
// would; that result and every other one reach the main thread through a locked queue that
// PumpCallbacks empties (the World calls it in LateFrame).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/System.h"
#include "platform/services/DelayedWorkers.h"
#include "platform/services/GameServices.h"

namespace brasvel {

class Logger;

class LocalGameServices final : public GameServices, public System {
  public:
    struct Entry {
        std::string id;
        std::string name;
    };
    struct Options {
        std::filesystem::path dataDir;
        // False when another copy of the game owns the folder: the record is read, never written.
        bool saving = true;
        // Asked before each write, when given: false once this copy may no longer write there.
        std::function<bool()> mayWrite;
        std::vector<Entry> achievements;  // the catalogue: reports for other ids fail
        std::vector<Entry> leaderboards;
        std::chrono::milliseconds signInDelay{250};
        // False: sign-in finishes at the next PumpCallbacks without a worker thread, so headless
        // runs, replays and tests see it in the same frame every time.
        bool signInOnWorker = true;
    };

    static constexpr std::string_view kFileName = "game_services.json";
    static constexpr int kFormatVersion = 1;

    // Reads the saved record (a damaged one is set aside as "<file>.bad-<n>", under the first
    // free n, and the service starts empty; one that exists but cannot be read is never
    // overwritten).
    LocalGameServices(Options options, Logger& log);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    void Initialize(const GameServicesConfig& config) override;
    void Activate() override;
    void Authenticate(ResultCallback done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, double progress,
                        ResultCallback done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    Screen ShownScreen() const override { return screen_; }
    void CloseScreen() override { screen_ = Screen::None; }
    std::vector<AchievementView> Achievements() const override;
    std::vector<LeaderboardView> Leaderboards() const override;
    std::string PlayerName() const override { return config_.playerName; }

    void LateFrame(World&) override { PumpCallbacks(); }

    // Main thread only: runs every result that is ready, in the order they became ready, and
    // returns how many ran. Results posted while it runs wait for the next call.
    int PumpCallbacks();
    // Blocks until a running sign-in worker has posted its result (tests; no clock involved).
    void WaitForBackgroundWork();

    bool IsShowingAchievements() const { return screen_ == Screen::Achievements; }
    bool IsShowingLeaderboard() const { return screen_ == Screen::Leaderboard; }
    std::optional<int64_t> BestScore(std::string_view leaderboardId) const;
    const std::filesystem::path& FilePath() const { return file_; }

  private:
    // Any thread: queues `fn` for the next PumpCallbacks.
    void Post(std::function<void()> fn);
    void PostResult(ResultCallback done, bool success);
    void FinishSignIn(bool success);
    void RunGuarded(const std::function<void()>& fn);
    static bool Knows(const std::vector<Entry>& catalogue, std::string_view id);
    void Load();
    bool Save();

    Options options_;
    Logger& log_;
    std::filesystem::path file_;
    GameServicesConfig config_;
    bool initialized_ = false;
    bool active_ = false;
    bool authenticated_ = false;
    bool signInRunning_ = false;
    bool saveRefused_ = false;  // the file on disk could not be read: never replace it
    Screen screen_ = Screen::None;
    std::vector<ResultCallback> waitingForSignIn_;
    std::map<std::string, double, std::less<>> progress_;
    std::map<std::string, int64_t, std::less<>> best_;

    std::mutex readyMutex_;
    std::vector<std::function<void()>> ready_;  // guarded by readyMutex_
    DelayedWorkers worker_;                     // last: stopped and joined before the rest dies
};

}  // namespace brasvel
