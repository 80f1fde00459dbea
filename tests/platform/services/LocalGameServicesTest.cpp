// Our own game service: results reach the caller only through PumpCallbacks on its own thread,
// progress and best scores survive a restart, and a damaged record is set aside, never lost.
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/LocalGameServices.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Screen = GameServices::Screen;

constexpr const char* kNewbie = "CgkIabcdefghEAIQAQ";
constexpr const char* kElite = "CgkIabcdefghEAIQAg";
constexpr const char* kStars = "CgkIabcdefghEAIQBw";

class LocalGameServicesTest : public ::testing::Test {
  protected:
    LocalGameServicesTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }

    LocalGameServices::Options Options(bool onWorker = false) const {
        LocalGameServices::Options o;
        o.dataDir = data.Path();
        o.achievements = {{kNewbie, "Newbie"}, {kElite, "Elite"}};
        o.leaderboards = {{kStars, "Nr Stars Gained"}};
        o.signInDelay = std::chrono::milliseconds(0);
        o.signInOnWorker = onWorker;
        return o;
    }
    // Started and signed in, as the game's first frame leaves it.
    std::unique_ptr<LocalGameServices> SignedIn() {
        auto s = std::make_unique<LocalGameServices>(Options(), log);
        s->Initialize({});
        s->Activate();
        s->Authenticate(nullptr);
        s->PumpCallbacks();
        EXPECT_TRUE(s->IsAuthenticated());
        return s;
    }
    // Records each result as "true"/"false".
    GameServices::ResultCallback Record() {
        return [this](bool ok) { results.push_back(ok ? "true" : "false"); };
    }

    Logger log;
    TempDir data;
    std::vector<std::string> results;
};

TEST_F(LocalGameServicesTest, SignInFromTheWorkerIsDeliveredOnlyOnThePumpingThread) {
    LocalGameServices s(Options(/*onWorker=*/true), log);
    s.Initialize({});
    s.Activate();
    std::thread::id deliveredOn;
    int calls = 0;
    auto done = [&](bool ok) {
        EXPECT_TRUE(ok);
        deliveredOn = std::this_thread::get_id();
        ++calls;
    };
    s.Authenticate(done);
    s.Authenticate(done);  // a second request while the first runs joins it
    s.WaitForBackgroundWork();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsAuthenticated());

    EXPECT_EQ(s.PumpCallbacks(), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(s.IsAuthenticated());
    s.Authenticate(done);  // already signed in: answered at the next pump, on this thread
    EXPECT_EQ(calls, 2);
    s.PumpCallbacks();
    EXPECT_EQ(calls, 3);
}

TEST_F(LocalGameServicesTest, DestroyingItDuringALongSignInStopsTheWorkerWithoutCallingBack) {
    auto options = Options(/*onWorker=*/true);
    options.signInDelay = std::chrono::hours(1);
    bool called = false;
    {
        LocalGameServices s(options, log);
        s.Initialize({});
        s.Activate();
        s.Authenticate([&](bool) { called = true; });
    }  // must return at once, not after the delay
    EXPECT_FALSE(called);
}

TEST_F(LocalGameServicesTest, NothingWorksBeforeItIsInitialisedAndActivated) {
    LocalGameServices s(Options(), log);
    s.Activate();  // not initialised: ignored
    s.Authenticate(Record());
    s.ShowAchievementsUI();
    s.PumpCallbacks();
    EXPECT_THAT(results, ElementsAre("false"));
    EXPECT_EQ(s.ShownScreen(), Screen::None);

    s.Initialize({"Ada"});
    s.Activate();
    s.ReportProgress(kNewbie, 100, Record());  // active but not signed in
    s.ReportScore(5, kStars, Record());
    s.Authenticate(Record());
    EXPECT_EQ(results.size(), 1u);  // never inside the call
    s.PumpCallbacks();
    EXPECT_THAT(results, ElementsAre("false", "false", "false", "true"));
    EXPECT_EQ(s.PlayerName(), "Ada");
    EXPECT_FALSE(std::filesystem::exists(s.FilePath()));
}

TEST_F(LocalGameServicesTest, ProgressAndBestScoresSurviveARestartAndNeverGoBack) {
    {
        auto s = SignedIn();
        s->ReportProgress(kNewbie, 100, Record());
        s->ReportProgress(kElite, 40, Record());
        s->ReportProgress(kElite, 10, Record());  // accepted, keeps 40
        s->ReportScore(42, kStars, Record());
        s->ReportScore(7, kStars, Record());  // accepted, keeps 42
        s->PumpCallbacks();
        EXPECT_THAT(results, ElementsAre("true", "true", "true", "true", "true"));
    }
    LocalGameServices again(Options(), log);
    auto list = again.Achievements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Newbie");
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_EQ(list[1].name, "Elite");
    EXPECT_FALSE(list[1].unlocked);
    EXPECT_EQ(list[1].progress, 40);
    EXPECT_EQ(again.BestScore(kStars), 42);
    ASSERT_EQ(again.Leaderboards().size(), 1u);
    EXPECT_EQ(again.Leaderboards()[0].best, 42);
}

TEST_F(LocalGameServicesTest, ReportsOutsideTheCatalogueOrNotANumberFail) {
    auto s = SignedIn();
    s->ReportProgress("CgkIunknownidEAIQA", 100, Record());
    s->ReportProgress(kNewbie, std::nan(""), Record());
    s->ReportScore(1, "CgkIunknownidEAIQA", Record());
    s->PumpCallbacks();
    EXPECT_THAT(results, ElementsAre("false", "false", "false"));
    EXPECT_FALSE(s->Achievements()[0].unlocked);
    EXPECT_FALSE(s->BestScore("CgkIunknownidEAIQA"));
}

TEST_F(LocalGameServicesTest, ADamagedRecordIsSetAsideAndTheServiceStartsEmpty) {
    const char* cases[] = {
        "{not json",
        R"({"version": 2, "achievements": {}, "leaderboards": {}})",
        R"({"version": 1, "achievements": {"x": "full"}, "leaderboards": {}})",
        R"({"version": 1, "achievements": {}, "leaderboards": {"x": 1.5}})",
        R"({"version": 1})",
        R"([1, 2])",
        R"({"version": 1, "achievements": {"x": 1e400}, "leaderboards": {}})",
    };
    // Each damaged record is kept under its own number: none overwrites an earlier one.
    int number = 0;
    for (const char* text : cases) {
        ++number;
        SCOPED_TRACE(text);
        data.Write(std::string(LocalGameServices::kFileName), text);
        log.ClearCaptured();
        auto s = SignedIn();
        EXPECT_FALSE(s->Achievements()[0].unlocked);
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_THAT(log.Captured()[0], ::testing::HasSubstr("set aside"));
        auto aside = s->FilePath();
        aside += ".bad-" + std::to_string(number);
        EXPECT_EQ(ReadText(aside), text);
        // Copied, not moved: the damaged record stays until the new one replaces it.
        EXPECT_EQ(ReadText(s->FilePath()), text);

        s->ReportProgress(kNewbie, 100, Record());  // the new record is written normally
        s->PumpCallbacks();
        EXPECT_EQ(results.back(), "true");
        EXPECT_TRUE(LocalGameServices(Options(), log).Achievements()[0].unlocked);
    }
}

TEST_F(LocalGameServicesTest, DeeplyNestedRecordIsRejectedNotCopied) {
    std::string deep(100000, '[');
    data.Write(std::string(LocalGameServices::kFileName), deep);
    LocalGameServices s(Options(), log);
    EXPECT_TRUE(log.Contains("Game services: " + s.FilePath().string() +
                             " is damaged (nested deeper than 2 levels); set aside as " +
                             "game_services.json.bad-1"));
}

TEST_F(LocalGameServicesTest, ARecordThatCannotBeReadIsNeverReplaced) {
    // A folder where the file should be: it exists, but cannot be read as a file.
    std::filesystem::create_directories(data / std::string(LocalGameServices::kFileName));
    data.Write(std::string(LocalGameServices::kFileName) + "/keep", "x");
    auto s = SignedIn();
    s->ReportProgress(kNewbie, 100, Record());
    s->PumpCallbacks();
    EXPECT_THAT(results, ElementsAre("false"));
    EXPECT_EQ(ReadText(data / (std::string(LocalGameServices::kFileName) + "/keep")), "x");
}

TEST_F(LocalGameServicesTest, ScreensOpenOneAtATimeAndClose) {
    auto s = SignedIn();
    s->ShowAchievementsUI();
    EXPECT_TRUE(s->IsShowingAchievements());
    s->ShowLeaderboardUI();
    EXPECT_FALSE(s->IsShowingAchievements());
    EXPECT_TRUE(s->IsShowingLeaderboard());
    s->CloseScreen();
    EXPECT_EQ(s->ShownScreen(), Screen::None);
}

TEST_F(LocalGameServicesTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    auto s = SignedIn();
    s->ReportProgress(kNewbie, 100, [](bool) { throw std::runtime_error("boom"); });
    s->ReportProgress(kElite, 100, Record());
    EXPECT_EQ(s->PumpCallbacks(), 2);
    EXPECT_THAT(results, ElementsAre("true"));
    EXPECT_TRUE(log.Contains("Game services: a result handler failed: boom"));
}

TEST_F(LocalGameServicesTest, HandlersPostedWhilePumpingWaitForTheNextPump) {
    auto s = SignedIn();
    s->ReportProgress(kNewbie, 100, [&](bool) { s->ReportProgress(kElite, 100, Record()); });
    EXPECT_EQ(s->PumpCallbacks(), 1);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(s->PumpCallbacks(), 1);
    EXPECT_THAT(results, ElementsAre("true"));
}

}  // namespace
}  // namespace brasvel::test
