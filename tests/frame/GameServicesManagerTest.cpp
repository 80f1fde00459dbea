// The game-services wrapper: one sign-in per run, achievements always reported, the leaderboard
// only after sign-in, and results reaching the game only on the main thread.
#include <gmock/gmock.h>

#include <chrono>

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/PrefKeys.h"
#include "frame/ReportAchievementsManager.h"
#include "frame/ReportLeaderboardNrStarsGained.h"
#include "frame/Toast.h"
#include "platform/io/PreferencesStore.h"
#include "platform/services/LocalGameServices.h"
#include "tests/frame/FakeGameServices.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the star record reader: it counts at its first frame.
class CountsTwentyStars : public Behaviour {
  public:
    static void Describe(ClassTable<CountsTwentyStars>&) {}
    void OnFirstFrame() override { Prefs().SetInt(PrefKeys::TotalNumberOfStars, 20); }
};

class GameServicesManagerTest : public WorldFixture {
  protected:
    GameServicesManagerTest() : prefs(log) {
        types.Register<GameServicesManager>();
        types.Register<ReportLeaderboardNrStarsGained>();
        types.Register<ReportAchievementsManager>();
        // Scene A starts the services, as the menu scene does; B holds only the reporter.
        assets.Write("scenes/A.json", R"({"version": 1, "entities": [
            {"name": "Services", "components": [{"type": "GameServicesManager"}]},
            {"name": "Stars", "components": [{"type": "ReportLeaderboardNrStarsGained"}]}]})");
        assets.Write("scenes/B.json", R"({"version": 1, "entities": [
            {"name": "Stars", "components": [{"type": "ReportLeaderboardNrStarsGained"}]}]})");
        // C: the reporter, then a star counter that writes the total in its first frame.
        types.Register<CountsTwentyStars>();
        assets.Write("scenes/C.json", R"({"version": 1, "entities": [
            {"name": "Stars", "components": [{"type": "ReportLeaderboardNrStarsGained"}]},
            {"name": "Counter", "components": [{"type": "CountsTwentyStars"}]}]})");
        assets.Write("scenes/scenes.json", R"({"version": 1, "scenes": ["A", "B", "C"]})");
        MakeWorld();
        prefs.Open(data.Path());
        world->Host().SetPrefs(&prefs);
        auto owned = std::make_unique<FakeGameServices>();
        sdk = owned.get();
        world->Context().Emplace<GameServices>(std::move(owned));
    }

    void Load(int scene) {
        ASSERT_TRUE(world->Director().LoadSceneNow(scene));
        Frames(1);
    }
    std::vector<std::string> SignInLines() const {
        std::vector<std::string> out;
        for (auto& l : log.Captured())
            if (l.find("ign") != std::string::npos) out.push_back(l);
        return out;
    }

    TempDir data;
    PreferencesStore prefs;
    FakeGameServices* sdk = nullptr;
};

TEST_F(GameServicesManagerTest, FirstStartConfiguresActivatesAndSignsInWhateverTheOutcome) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        GameServicesManager::Flags(*world).SignedIn = false;
        log.ClearCaptured();
        sdk->authenticateCalls = 0;
        Load(0);
        EXPECT_EQ(sdk->authenticateCalls, 1);
        EXPECT_THAT(SignInLines(), ElementsAre("Trying to sign in 1!", "Trying to sign in 2!"));
        EXPECT_FALSE(GameServicesManager::Flags(*world).SignedIn);  // not until the SDK calls back

        sdk->CompleteSignIn(success);
        EXPECT_TRUE(GameServicesManager::Flags(*world).SignedIn);
        EXPECT_THAT(SignInLines(),
                    ElementsAre("Trying to sign in 1!", "Trying to sign in 2!", "Signed in!"));
    }
    EXPECT_EQ(sdk->initializeCalls, 2);
    EXPECT_EQ(sdk->activateCalls, 2);
}

TEST_F(GameServicesManagerTest, ASecondStartInTheRunActivatesAgainButDoesNotSignIn) {
    Load(0);
    sdk->CompleteSignIn(true);
    log.ClearCaptured();

    world->LoadScene(0);  // the menu scene loaded again
    Frames(2);
    EXPECT_EQ(sdk->initializeCalls, 2);
    EXPECT_EQ(sdk->activateCalls, 2);
    EXPECT_EQ(sdk->authenticateCalls, 1);
    EXPECT_THAT(SignInLines(), IsEmpty());
}

TEST_F(GameServicesManagerTest, ARestartBeforeTheFirstSignInCompletesAsksAgain) {
    // The flag is only set by the completion, so this start still asks; the SDK gets both
    // requests and both completions set the same flag.
    Load(0);
    world->LoadScene(0);
    Frames(2);
    EXPECT_EQ(sdk->authenticateCalls, 2);
    sdk->CompleteSignIn(true);
    EXPECT_EQ(log.Count("Signed in!"), 2);
    world->LoadScene(0);
    Frames(2);
    EXPECT_EQ(sdk->authenticateCalls, 2);
}

TEST_F(GameServicesManagerTest, LeaderboardGetsTheTotalOnceSignedInAndAgainWhenItChanges) {
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 37);
    Load(0);  // the reporter starts in the same load as the sign-in: it waits for it
    Frames(3);
    EXPECT_THAT(sdk->scoreReports, IsEmpty());

    sdk->CompleteSignIn(false);
    Frames(1);
    ASSERT_EQ(sdk->scoreReports.size(), 1u);
    EXPECT_EQ(sdk->scoreReports[0].score, 37);
    EXPECT_EQ(sdk->scoreReports[0].leaderboardId, "leaderboard_nr_stars_gained");
    Frames(5);  // once per total, not per frame
    EXPECT_EQ(sdk->scoreReports.size(), 1u);

    prefs.SetInt(PrefKeys::TotalNumberOfStars, 40);  // the star record counted more
    Frames(2);
    ASSERT_EQ(sdk->scoreReports.size(), 2u);
    EXPECT_EQ(sdk->scoreReports[1].score, 40);
}

TEST_F(GameServicesManagerTest, LeaderboardWaitsForTheStarCountOfTheScenesFirstFrame) {
    // Signed in already: a reporter that starts beside the star record reader must not send
    // the total the reader is about to replace in the same first-frame pass.
    GameServicesManager::Flags(*world).SignedIn = true;
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 0);
    Load(2);
    Frames(1);
    ASSERT_EQ(sdk->scoreReports.size(), 1u);
    EXPECT_EQ(sdk->scoreReports[0].score, 20);
}

TEST_F(GameServicesManagerTest, LeaderboardWhileNotSignedInMakesNoCallAndWidensTheScore) {
    GameServicesManager::AddNrStarsToLeaderboard(*world,
                                                 AchievementIds::leaderboard_nr_stars_gained, 135);
    EXPECT_THAT(sdk->scoreReports, IsEmpty());
    GameServicesManager::Flags(*world).SignedIn = true;
    GameServicesManager::AddNrStarsToLeaderboard(*world, "board", -5);
    ASSERT_EQ(sdk->scoreReports.size(), 1u);
    EXPECT_EQ(sdk->scoreReports[0].score, int64_t{-5});
    sdk->CompleteReports(true);  // the callback does nothing
    EXPECT_EQ(log.Captured().size(), 0u);
}

TEST_F(GameServicesManagerTest, UnlockAchievementAlwaysReachesTheSdkAndLogsEveryOutcome) {
    ASSERT_FALSE(GameServicesManager::Flags(*world).SignedIn);
    GameServicesManager::UnlockAchievement(*world, AchievementIds::achievement_achievement_newbie);
    GameServicesManager::UnlockAchievement(*world, AchievementIds::achievement_achievement_newbie);
    ASSERT_EQ(sdk->progressReports.size(), 2u);  // no memory of earlier reports
    EXPECT_EQ(sdk->progressReports[0].id, "achievement_achievement_newbie");
    EXPECT_EQ(sdk->progressReports[0].progress, 100.0);
    EXPECT_FALSE(log.Contains("Success Achi Id: achievement_achievement_newbie"));

    sdk->CompleteReports(false);
    EXPECT_EQ(log.Count("Success Achi Id: achievement_achievement_newbie"), 2);
}

TEST_F(GameServicesManagerTest, ThePlayerIsToldOfAnAchievementTheFirstTimeEverOnly) {
    using Ids = AchievementIds;
    for (int frame = 0; frame < 3; ++frame)  // as the chapter screen reports on every frame
        GameServicesManager::UnlockAchievement(*world, Ids::achievement_achievement_fun_in_egypt);
    GameServicesManager::UnlockAchievement(*world, Ids::achievement_achievement_getting_better);
    GameServicesManager::UnlockAchievement(*world, Ids::achievement_achievement_baloon_danger);
    GameServicesManager::AddNrStarsToLeaderboard(*world, Ids::leaderboard_nr_stars_gained, 3);
    EXPECT_THAT(Toast::Flags(*world).Waiting, ElementsAre("Achievement unlocked: Fun in Egypt",
                                                          "Achievement unlocked: Getting Better",
                                                          "Achievement unlocked: Balloon Danger"));
    EXPECT_EQ(sdk->progressReports.size(), 5u) << "every report still reaches the service";
    EXPECT_EQ(
        prefs.GetInt(PrefKeys::AchievementEarned(Ids::achievement_achievement_fun_in_egypt), 0), 1);

    // The next run of the program, with the same saved store: nothing is told again.
    MakeWorld();
    world->Host().SetPrefs(&prefs);
    GameServicesManager::UnlockAchievement(*world, Ids::achievement_achievement_fun_in_egypt);
    GameServicesManager::UnlockAchievement(*world, Ids::achievement_achievement_newbie);
    EXPECT_THAT(Toast::Flags(*world).Waiting, ElementsAre("Achievement unlocked: Newbie"));
}

TEST_F(GameServicesManagerTest, KeysAreSentAsTheConfiguredIdentifiers) {
    assets.Write("config/game_services.json",
                 R"({"version": 1, "ids": {"achievement_achievement_star": "CgkIabcdefghEAIQCQ",
                                           "leaderboard_nr_stars_gained": "CgkIabcdefghEAIQZZ"}})");
    world->Context().Emplace(AchievementIds::Load(assets.Path(), log));
    GameServicesManager::Flags(*world).SignedIn = true;
    GameServicesManager::UnlockAchievement(*world, AchievementIds::achievement_achievement_star);
    GameServicesManager::AddNrStarsToLeaderboard(*world,
                                                 AchievementIds::leaderboard_nr_stars_gained, 9);
    ASSERT_EQ(sdk->progressReports.size(), 1u);
    EXPECT_EQ(sdk->progressReports[0].id, "CgkIabcdefghEAIQCQ");
    EXPECT_EQ(sdk->scoreReports.at(0).leaderboardId, "CgkIabcdefghEAIQZZ");
    sdk->CompleteReports(true);
    EXPECT_TRUE(log.Contains("Success Achi Id: CgkIabcdefghEAIQCQ"));
}

TEST_F(GameServicesManagerTest, ButtonsOpenTheServiceScreens) {
    Load(1);
    auto* reporter = world->FindComponent<ReportLeaderboardNrStarsGained>();
    ASSERT_NE(reporter, nullptr);
    EXPECT_TRUE(world->Scheduling().CallOperation(*reporter, "ShowLeaderboard", {}));
    EXPECT_EQ(sdk->screen, GameServices::Screen::Leaderboard);

    auto& button = world->CreateEntity("Button")->Add<ReportAchievementsManager>();
    EXPECT_TRUE(world->Scheduling().CallOperation(button, "ShowAchievements", {}));
    EXPECT_EQ(sdk->screen, GameServices::Screen::Achievements);
}

// A world without a game service (a build or test that installed none) must not fail.
class GameServicesManagerWithoutSdkTest : public WorldFixture {};

TEST_F(GameServicesManagerWithoutSdkTest, EveryOperationIsSkipped) {
    MakeWorld();
    world->CreateEntity("Services")->Add<GameServicesManager>();
    Frames(2);
    EXPECT_FALSE(GameServicesManager::Flags(*world).SignedIn);
    GameServicesManager::Flags(*world).SignedIn = true;
    GameServicesManager::UnlockAchievement(*world, AchievementIds::achievement_achievement_elite);
    GameServicesManager::AddNrStarsToLeaderboard(*world, "board", 3);
    GameServicesManager::ShowAchievementsUI(*world);
    GameServicesManager::ShowLeaderboardsUI(*world);
    EXPECT_FALSE(log.Contains("Success Achi Id: achievement_achievement_elite"));
}

// With our own service: sign-in finishes on its worker thread, and the game sees it only when
// the frame loop hands the result over on the main thread.
class GameServicesManagerLocalTest : public WorldFixture {};

TEST_F(GameServicesManagerLocalTest, SignInFromTheWorkerReachesTheGameOnlyInALaterFrame) {
    MakeWorld();
    TempDir data;
    LocalGameServices::Options options;
    options.dataDir = data.Path();
    // Long enough that the first frame has pumped before the worker posts, even on a busy
    // machine (with no delay the result could reach that very pump).
    options.signInDelay = std::chrono::milliseconds(200);
    options.achievements = {{"CgkIabcdefghEAIQAQ", "Newbie"}};
    auto owned = std::make_unique<LocalGameServices>(options, log);
    LocalGameServices& local = *owned;
    world->AddSystem<GameServices>(std::move(owned));
    world->CreateEntity("Services")->Add<GameServicesManager>();

    Frames(1);
    local.WaitForBackgroundWork();  // the worker has posted its result...
    // ...but nothing reached the game yet.
    EXPECT_FALSE(GameServicesManager::Flags(*world).SignedIn);
    EXPECT_FALSE(log.Contains("Signed in!"));
    Frames(1);
    EXPECT_TRUE(GameServicesManager::Flags(*world).SignedIn);
    EXPECT_EQ(log.Count("Signed in!"), 1);

    GameServicesManager::UnlockAchievement(*world, "CgkIabcdefghEAIQAQ");
    Frames(1);
    EXPECT_TRUE(log.Contains("Success Achi Id: CgkIabcdefghEAIQAQ"));
    EXPECT_TRUE(local.Achievements().at(0).unlocked);
}

}  // namespace
}  // namespace brasvel::test
