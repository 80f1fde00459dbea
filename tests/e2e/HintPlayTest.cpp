// The level's hint played through the real host: the stored solution laid over the level as a
// dotted guide at every screen size, the free hint of each chapter, paid hints charged once and
// kept, a video that must be watched to the end, a copy that cannot save, the control's pulse
// after two deaths in a row, a press on it that never draws, and a win with the hint.
#include <gmock/gmock.h>

#include <string>

#include "economy/CollectCoins.h"
#include "frame/PrefKeys.h"
#include "frame/SavingNotice.h"
#include "level/StarsFile.h"
#include "platform/io/Replay.h"
#include "platform/scene/Camera.h"
#include "services/RewardedVideoScreen.h"
#include "stage/LevelHint.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

class HintPlayTest : public ::testing::Test {
  protected:
    // A data folder as a player leaves it: coins, the levels opened, spent free hints.
    void Seed(int coins, int maxLevel, const std::string& more = "") {
        data.Write("prefs.json", R"({"version": 1, "values": {"TotalNumberOfCoins": )" +
                                     std::to_string(coins) + R"(, "MaxLevelReached": )" +
                                     std::to_string(maxLevel) + more + "}}\n");
    }
    static LevelHint& Hint(GameRun& run) {
        LevelHint* hint = run.GetWorld().FindComponent<LevelHint>();
        EXPECT_NE(hint, nullptr);
        return *hint;
    }
    static int Pref(GameRun& run, const std::string& key) { return run.Prefs().GetInt(key, 0); }
    static int Coins(GameRun& run) { return Pref(run, std::string(PrefKeys::TotalNumberOfCoins)); }
    static bool Shown(GameRun& run) { return LevelHint::Flags(run.GetWorld()).Shown; }

    TempDir data;
};

constexpr int kStrokeEvery = 150;  // frames: a death and the reload after it fit in
constexpr int kReload = 70;        // frames from a death to the level loaded again

// The first point of level 1's stored stroke, on the 1280x720 screen it was recorded on.
constexpr Vec2 kLevel1StrokeStart{136.0f, 273.6f};

TEST_F(HintPlayTest, TheGuideLiesWhereTheStoredStrokeWasDrawnAtEveryScreenSize) {
    struct Size {
        int w, h;
    };
    Vec2 recordedStart;
    size_t recordedDots = 0;
    for (Size size : {Size{1280, 720}, Size{2520, 1080}, Size{1024, 768}, Size{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        TempDir dir;
        GameRun run(dir.Path(), "1", {}, size.w, size.h);
        ASSERT_TRUE(run.Started());
        run.Frames(3);
        Hint(run).TakeHint();
        run.Frames(1);
        const std::vector<Vec2>& dots = Hint(run).GuidePoints();
        ASSERT_GT(dots.size(), 4u);
        if (size.w == 1280) {
            // On the recording screen the guide starts under the recorded press.
            const Vec2 onScreen = Camera::Main(run.GetWorld())->WorldToScreen(dots[0]);
            EXPECT_NEAR(onScreen.x, kLevel1StrokeStart.x, 0.5f);
            EXPECT_NEAR(onScreen.y, kLevel1StrokeStart.y, 0.5f);
            recordedStart = dots[0];
            recordedDots = dots.size();
        } else {
            // Elsewhere it lies on the same stretch of the level, not the same pixels.
            EXPECT_NEAR(dots[0].x, recordedStart.x, 1e-3f);
            EXPECT_NEAR(dots[0].y, recordedStart.y, 1e-3f);
            EXPECT_EQ(dots.size(), recordedDots);
        }
        EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
    }
}

// A hint costs once: the first of each chapter is free, a later one is paid in coins, and a
// level paid for shows its guide again in a later visit without a second charge.
TEST_F(HintPlayTest, EachChapterHasOneFreeHintAndAPaidHintCostsOnce) {
    Seed(100, 20);
    {
        GameRun run(data.Path(), "2");
        run.Frames(2);
        Hint(run).TakeHint();
        run.Frames(1);
        EXPECT_TRUE(Shown(run)) << "the chapter's first hint is free";
        EXPECT_EQ(Coins(run), 100);
        // A free hint comes without a panel, so it says what it did; a press while the guide
        // is up points at it instead of doing nothing.
        EXPECT_EQ(run.Count("Toast: This chapter's free hint: follow the dotted line"), 1);
        Hint(run).TakeHint();
        run.Frames(1);
        EXPECT_EQ(run.Count("Toast: Follow the dotted line"), 1);
        EXPECT_FALSE(run.Find("HintOfferPanel"));
    }
    {
        GameRun run(data.Path(), "3");
        run.Frames(2);
        Hint(run).TakeHint();
        run.Frames(1);
        EXPECT_FALSE(Shown(run)) << "the second hint of the chapter is offered, not given";
        EXPECT_TRUE(run.Find("HintOfferPanel"));
        Hint(run).PayWithCoins();
        run.Frames(1);
        EXPECT_TRUE(Shown(run));
        EXPECT_FALSE(run.Find("HintOfferPanel"));
        EXPECT_EQ(Coins(run), 40);
        Hint(run).PayWithCoins();  // a second press of the price while it closes
        run.Frames(1);
        EXPECT_EQ(Coins(run), 40);
        // The win panel counts what the level gave: the hint bought in it is not a loss there
        // (nor doubled by the video).
        EXPECT_EQ(CollectCoins::Flags(run.GetWorld()).CoinsGainedInCurrentLevel, 0);
    }
    {
        GameRun run(data.Path(), "3");
        run.Frames(2);
        EXPECT_FALSE(Shown(run)) << "a new visit starts without the guide";
        Hint(run).TakeHint();
        run.Frames(1);
        EXPECT_TRUE(Shown(run)) << "paid once, kept";
        EXPECT_EQ(Coins(run), 40);
    }
    {
        GameRun run(data.Path(), "13");
        run.Frames(2);
        Hint(run).TakeHint();
        run.Frames(1);
        EXPECT_TRUE(Shown(run)) << "the next chapter has its own free hint";
        EXPECT_EQ(Coins(run), 40);
    }
    {
        GameRun run(data.Path(), "4");
        run.Frames(2);
        Hint(run).TakeHint();
        Hint(run).PayWithCoins();
        run.Frames(1);
        EXPECT_FALSE(Shown(run)) << "40 coins do not buy a hint of 60";
        EXPECT_EQ(Coins(run), 40);
        EXPECT_EQ(Pref(run, PrefKeys::HintTaken(4)), 0);
        EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
    }
}

// A failed video buys nothing; one watched to its reward buys the hint and spends no coins.
TEST_F(HintPlayTest, AVideoClosedEarlyBuysNothingAndAWholeOneBuysTheHint) {
    Seed(100, 20, R"(, "FreeHintUsed1": 1)");
    GameRun run(data.Path(), "3");
    ASSERT_TRUE(run.Started());
    run.Frames(120);  // a video loads
    Hint(run).TakeHint();
    Hint(run).PayWithVideo();
    run.Frames(60);
    auto* screen = run.GetWorld().FindComponent<RewardedVideoScreen>();
    ASSERT_NE(screen, nullptr) << "the video is showing";
    screen->Close();
    run.Frames(120);
    EXPECT_FALSE(Shown(run));
    EXPECT_EQ(Pref(run, PrefKeys::HintTaken(3)), 0);

    Hint(run).PayWithVideo();
    run.Frames(420);  // past the video's end
    screen = run.GetWorld().FindComponent<RewardedVideoScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Close();
    run.Frames(5);
    EXPECT_TRUE(Shown(run));
    EXPECT_EQ(Pref(run, PrefKeys::HintTaken(3)), 1);
    EXPECT_EQ(Coins(run), 100);
    EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
}

// A copy that does not own the data folder would lose a paid hint at its next start.
TEST_F(HintPlayTest, ACopyThatCannotSaveRefusesAPaidHint) {
    Seed(100, 20, R"(, "FreeHintUsed1": 1)");
    GameRun owner(data.Path(), "MainMenu");
    owner.Frames(1);
    GameRun second(data.Path(), "3");
    ASSERT_TRUE(second.Started());
    second.Frames(2);
    Hint(second).TakeHint();
    Hint(second).PayWithCoins();
    Hint(second).PayWithVideo();
    second.Frames(2);
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(Coins(second), 100);
    EXPECT_GE(second.Count("Toast: " + std::string(SavingNotice::kPurchaseRefused)), 1);
}

// On level 1 a short stroke far from the ball lets it fall onto the spikes: each stroke below
// is one death, and each death reloads the level a second later.
TEST_F(HintPlayTest, TheControlPulsesAfterTheSecondDeathInARowAndTheGuideLastsTheVisit) {
    std::string strokes = "screen 1280 720\n";
    for (int at : {10, kStrokeEvery + 10, 2 * kStrokeEvery + 10})
        strokes += std::to_string(at) + " down 1000 650\n" + std::to_string(at + 4) +
                   " held 1100 650\n" + std::to_string(at + 5) + " up 1100 650\n";
    data.Write("deaths.txt", strokes);
    GameRun run(data.Path(), "1", (data / "deaths.txt").string());
    ASSERT_TRUE(run.Started());
    auto reloadedAfterDeath = [&](int deaths) {
        return run.FramesUntil([&] { return run.Count("Lose Level!") == deaths; }, kStrokeEvery) >
                   0 &&
               run.Frames(kReload);
    };
    run.Frames(2);
    EXPECT_FALSE(Hint(run).Pulsing());
    ASSERT_TRUE(reloadedAfterDeath(1));
    EXPECT_FALSE(Hint(run).Pulsing()) << "one death is not yet stuck";
    ASSERT_TRUE(reloadedAfterDeath(2));
    EXPECT_TRUE(Hint(run).Pulsing());

    Hint(run).TakeHint();
    run.Frames(1);
    EXPECT_FALSE(Hint(run).Pulsing()) << "taken, it has nothing more to ask";
    ASSERT_TRUE(reloadedAfterDeath(3));
    EXPECT_FALSE(Hint(run).GuidePoints().empty()) << "the guide stays after a death";

    // Out to the menu and back: a new visit, without the guide and the count of deaths.
    run.GetWorld().LoadScene("MainMenu");
    run.Frames(30);
    run.GetWorld().LoadScene(1);
    run.Frames(3);
    EXPECT_TRUE(Hint(run).GuidePoints().empty());
    EXPECT_FALSE(Hint(run).Pulsing());
}

// A press that begins on the control belongs to it: the hint is taken and no line is drawn.
TEST_F(HintPlayTest, APressOnTheControlTakesTheHintAndNeverDraws) {
    data.Write(
        "press.txt",
        "screen 1280 720\n10 down 1168 212\n11 held 1170 214\n12 held 1175 220\n20 up 1175 220\n");
    GameRun run(data.Path(), "1", (data / "press.txt").string());
    ASSERT_TRUE(run.Started());
    run.Frames(30);
    EXPECT_TRUE(Shown(run));
    EXPECT_TRUE(run.GetWorld().FindAllWithTag("Line").empty()) << "the press drew a line";
}

TEST_F(HintPlayTest, AWinWithTheHintKeepsItsStarsAndTheWinPanelShowsNoHint) {
    GameRun run(data.Path(), "1", "level01.txt");
    ASSERT_TRUE(run.Started());
    run.Frames(3);
    Hint(run).TakeHint();
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, 900), 0);
    run.Frames(5);
    EXPECT_EQ(StoredStars(data.Path(), 1), 3);
    EXPECT_FALSE(run.Find("HintButton"));
    EXPECT_FALSE(run.Find("LevelHint")) << "the guide is off with the win panel";
    EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
}

TEST_F(HintPlayTest, ALevelNotOpenedYetOffersNoHint) {
    struct Case {
        int maxLevelReached, level;
        bool offered;
    };
    for (Case c : {Case{0, 1, true}, Case{0, 5, false}, Case{5, 5, true}, Case{5, 6, false}}) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevelReached) + ", level " +
                     std::to_string(c.level));
        TempDir dir;
        dir.Write("prefs.json", R"({"version": 1, "values": {"MaxLevelReached": )" +
                                    std::to_string(c.maxLevelReached) + "}}\n");
        GameRun run(dir.Path(), std::to_string(c.level));
        run.Frames(2);
        EXPECT_EQ(bool(run.Find("HintButton")), c.offered);
    }
}

}  // namespace
}  // namespace brasvel::test
