// A game service for tests: records every call, and delivers sign-in and report results only
// when the test says so, on the test's thread, the way a real SDK's results reach the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace brasvel::test {

class FakeGameServices : public GameServices {
  public:
    struct Progress {
        std::string id;
        double progress;
    };
    struct Score {
        int64_t score;
        std::string leaderboardId;
    };

    void Initialize(const GameServicesConfig&) override { ++initializeCalls; }
    void Activate() override { ++activateCalls; }
    void Authenticate(ResultCallback done) override {
        ++authenticateCalls;
        pendingSignIns.push_back(std::move(done));
    }
    bool IsAuthenticated() const override { return authenticated; }
    void ReportProgress(const std::string& id, double progress, ResultCallback done) override {
        progressReports.push_back({id, progress});
        pendingReports.push_back(std::move(done));
    }
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     ResultCallback done) override {
        scoreReports.push_back({score, leaderboardId});
        pendingReports.push_back(std::move(done));
    }
    void ShowAchievementsUI() override { screen = Screen::Achievements; }
    void ShowLeaderboardUI() override { screen = Screen::Leaderboard; }
    Screen ShownScreen() const override { return screen; }
    void CloseScreen() override { screen = Screen::None; }
    std::vector<AchievementView> Achievements() const override { return {}; }
    std::vector<LeaderboardView> Leaderboards() const override { return {}; }
    std::string PlayerName() const override { return "Fake"; }

    // Delivers the pending sign-in results.
    void CompleteSignIn(bool success) {
        authenticated = success;
        auto pending = std::move(pendingSignIns);
        pendingSignIns.clear();
        for (auto& done : pending)
            if (done) done(success);
    }
    // Delivers the pending achievement and score results.
    void CompleteReports(bool success) {
        auto pending = std::move(pendingReports);
        pendingReports.clear();
        for (auto& done : pending)
            if (done) done(success);
    }

    int initializeCalls = 0;
    int activateCalls = 0;
    int authenticateCalls = 0;
    bool authenticated = false;
    Screen screen = Screen::None;
    std::vector<Progress> progressReports;
    std::vector<Score> scoreReports;
    std::vector<ResultCallback> pendingSignIns;
    std::vector<ResultCallback> pendingReports;
};

}  // namespace brasvel::test
