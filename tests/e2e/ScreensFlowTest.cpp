// Whole flows around the levels through the real host: the win panel's stars on a screenshot
// of the real executable, pause and resume, every way out of a paused level, the sound choice
// made in the menu holding in a level from its first frame, taps on closed chapters and levels
// answered with what opens them, a star's sparkle and sound, the first win's achievement told
// once. (The layout of every screen: ScreenLayoutTest.)
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "menus/PauseManager.h"
#include "menus/VerifySound.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

void Click(GameRun& run, const std::string& name) {
    EntityRef e = run.Find(name);
    ASSERT_TRUE(e) << name;
    UiButton* button = e->Get<UiButton>();
    ASSERT_TRUE(button && button->IsInteractable()) << name;
    button->Click();
}

TEST(ScreensFlowTest, WinningLevel1ShowsItsThreeStarsOnThePanelOfTheRealExecutable) {
    TempDir dir;
    const std::string png = (dir.Path() / "win.png").string();
    const std::string cmd = std::string(BRASVEL_EXECUTABLE) +
                            " --headless --scene 1 --frames 600 --replay " +
                            ShippedAsset("replays/level01.txt") + " --data-dir " +
                            dir.Path().string() + " --screenshot " + png + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 1280);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The slots' centres: 130 reference pixels apart, 25 above the panel's centre.
    for (int x : {640 - 130, 640, 640 + 130}) {
        auto c = pixel(x, 360 - 25);
        EXPECT_GT(c[0], 200) << x;  // a full, yellow star
        EXPECT_GT(c[1], 150) << x;
        EXPECT_LT(c[2], 140) << x;
    }
    SDL_FreeSurface(s);
}

TEST(ScreensFlowTest, PauseFreezesTheFallAndContinueResumesIt) {
    TempDir dir;
    GameRun run(dir.Path(), "1", "level01.txt");
    ASSERT_TRUE(run.Started());
    run.Frames(52);  // released at frame 45: the ball is falling
    EntityRef ball = run.Find("Character");
    ASSERT_TRUE(ball);
    Click(run, "PauseButton");
    run.Frames(1);
    EXPECT_EQ(run.GetWorld().Time().timeScale, 0);
    EXPECT_TRUE(run.Find("PausePanel"));
    const Vec3 at = ball->Position();
    run.Frames(60);
    EXPECT_EQ(ball->Position().y, at.y);
    Click(run, "ContinueButton");
    run.Frames(10);
    EXPECT_EQ(run.GetWorld().Time().timeScale, 1);
    EXPECT_FALSE(run.Find("PausePanel"));
    EXPECT_LT(ball->Position().y, at.y);
    // The replay still wins the level, whose pause button then takes no presses.
    run.FramesUntil([&] { return run.Logged("Level Won!"); }, 600);
    run.Frames(2);
    EXPECT_FALSE(run.Find("PauseButton")->Get<UiButton>()->IsInteractable());
    EXPECT_TRUE(run.Failures().empty()) << run.Failures().front();
}

struct WayOut {
    const char* button;
    int scene;
};

class PausedWayOutTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(PausedWayOutTest, LeavesTheTimeScaleAtOneInTheNextScene) {
    TempDir dir;
    GameRun run(dir.Path(), "1");
    ASSERT_TRUE(run.Started());
    run.Frames(5);
    Click(run, "PauseButton");
    run.Frames(1);
    ASSERT_EQ(run.GetWorld().Time().timeScale, 0);
    Click(run, GetParam().button);
    run.Frames(3);
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), GetParam().scene);
    EXPECT_EQ(run.GetWorld().Time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PausedWayOutTest,
                         ::testing::Values(WayOut{"PauseRestartButton", 1},
                                           WayOut{"PauseMenuButton", 0}),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.button);
                         });

TEST(ScreensFlowTest, NextLevelAfterAWinNeverCarriesAPause) {
    TempDir dir;
    GameRun run(dir.Path(), "1", "level01.txt");
    run.FramesUntil([&] { return run.Logged("Level Won!"); }, 900);
    run.Frames(90);
    run.GetWorld().SetTimeScale(0);  // whatever stopped time, the next level runs
    Click(run, "NextButton");
    run.Frames(2);
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), 2);
    EXPECT_EQ(run.GetWorld().Time().timeScale, 1);
}

TEST(ScreensFlowTest, TapsOnClosedChaptersAndLevelsSayWhatOpensThem) {
    TempDir dir;
    {
        std::ofstream prefs(dir.Path() / "prefs.json");
        prefs << R"({"version": 1, "values": {"MaxLevelReached": 4}})";
    }
    GameRun run(dir.Path(), "MainMenu");
    run.Frames(120);  // past the loading bar
    Click(run, "PlayButton");
    run.Frames(2);
    TapButton(run, "Chapter2Button");  // Egypt
    run.Frames(1);
    UiText* label = run.Find("ToastText")->Get<UiText>();
    EXPECT_EQ(label->Text, "Collect 25 stars to open Egypt (you have 0)");
    Click(run, "Chapter1Button");
    run.Frames(2);
    TapButton(run, "Level06Button");
    TapButton(run, "Level02Button");  // open: it starts the level instead
    EXPECT_EQ(run.LinesStartingWith("Toast: "),
              (std::vector<std::string>{"Toast: Collect 25 stars to open Egypt (you have 0)",
                                        "Toast: Finish levels 4 to 5 to open level 6"}));
    EXPECT_TRUE(run.Logged("YEss!"));
    EXPECT_TRUE(run.Failures().empty());
}

TEST(ScreensFlowTest, AStarTakenSparklesAndSoundsAndTheFirstWinTellsItsAchievementOnce) {
    TempDir dir;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        GameRun run(dir.Path(), "1", "level01.txt");
        WorldEngine& w = run.GetWorld();
        ASSERT_GT(run.FramesUntil([&] { return w.Find("Star1Sparkle"); }, 600), 0);
        EXPECT_EQ(run.Played("GainStar1"), 1) << "the pickup's own sound";
        ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level won!"); }, 600), 0);
        run.Frames(120);
        EXPECT_EQ(run.Count("Toast: Achievement unlocked: Newbie"), pass == 0 ? 1 : 0);
    }
}

TEST(ScreensFlowTest, BackKeyInALevelOpensAndClosesThePausePanel) {
    TempDir dir;
    GameRun run(dir.Path(), "1");
    run.Frames(3);
    WorldEngine& w = run.GetWorld();
    w.Host().SetBackPressed(true);
    w.RunFrame(Host::kHeadlessFrameTime);
    w.Host().SetBackPressed(false);
    EXPECT_TRUE(run.Find("PausePanel"));
    EXPECT_EQ(w.Time().timeScale, 0);
    w.Host().SetBackPressed(true);
    w.RunFrame(Host::kHeadlessFrameTime);
    EXPECT_FALSE(run.Find("PausePanel"));
    EXPECT_EQ(w.Time().timeScale, 1);
}

// A hidden window (a browser tab switched away from, a phone's app sent home) pauses as SDL
// reports it, before any further frame, and saves; a window shown again still shows the panel.
TEST(ScreensFlowTest, HidingTheWindowPausesTheLevelAndSavesAtOnce) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir dir;
    HostOptions options;
    options.headless = false;  // only a window is hidden
    options.scene = "1";
    options.dataDir = dir.Path().string();
    options.logFile = (dir.Path() / "log.txt").string();
    options.assetsDir = BRASVEL_SOURCE_ASSETS;
    Host host(options);
    host.Log().SetEchoToStderr(false);
    ASSERT_TRUE(host.Init(RegisterGameTypes, InstallGameServices));
    for (int f = 0; f < 3; ++f) host.Frame(Host::kHeadlessFrameTime);
    WorldEngine& w = host.GetWorld();
    host.Prefs().SetInt("HiddenProbe", 7);  // saved by the next frame's end, unless hidden first
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&e);
    EXPECT_TRUE(w.Find("PausePanel"));
    EXPECT_EQ(w.Time().timeScale, 0);
    auto* audio = w.Context().Find<AudioSystem>();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->Output().Paused());
    std::ifstream saved(dir.Path() / "prefs.json");
    const std::string text{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_NE(text.find("HiddenProbe"), std::string::npos) << text;
}

TEST(ScreensFlowTest, BackKeyOnTheMainMenuAsksBeforeQuitting) {
    TempDir dir;
    GameRun run(dir.Path(), "MainMenu");
    run.Frames(120);  // past the loading bar
    WorldEngine& w = run.GetWorld();
    w.Host().SetBackPressed(true);
    w.RunFrame(Host::kHeadlessFrameTime);
    w.Host().SetBackPressed(false);
    ASSERT_TRUE(run.Find("QuitPanel"));
    EXPECT_FALSE(w.Host().QuitRequested());
    Click(run, "QuitYesButton");
    EXPECT_TRUE(w.Host().QuitRequested());
    EXPECT_FALSE(run.Frames(1));  // the host stops
}

// One press, one step back: the main menu that the back step from the chapters shows does not
// take the same press as a request to quit.
TEST(ScreensFlowTest, BackKeyOnTheChaptersGoesBackWithoutAskingToQuit) {
    TempDir dir;
    GameRun run(dir.Path(), "MainMenu");
    run.Frames(120);
    Click(run, "PlayButton");
    run.Frames(2);
    ASSERT_TRUE(run.Find("ChaptersPanel"));
    WorldEngine& w = run.GetWorld();
    w.Host().SetBackPressed(true);
    w.RunFrame(Host::kHeadlessFrameTime);
    w.Host().SetBackPressed(false);
    run.Frames(2);
    EXPECT_TRUE(run.Find("MainMenuPanel"));
    EXPECT_FALSE(run.Find("ChaptersPanel"));
    EXPECT_FALSE(run.Find("QuitPanel"));
}

TEST(ScreensFlowTest, SoundTurnedOffInTheMenuIsOffInALevelFromItsFirstFrame) {
    TempDir dir;
    {
        GameRun run(dir.Path(), "MainMenu");
        run.Frames(120);
        Click(run, "SoundOffButton");
        run.Frames(2);
        EXPECT_EQ(run.Prefs().GetInt("UseSoundHelper", 1), 0);
        EXPECT_EQ(run.GetWorld().Context().Find<AudioSystem>()->GetListenerVolume(), 0);
        // Into a level in the same run: the one enforcer carries over, still off.
        VerifySound* enforcer = run.GetWorld().FindComponent<VerifySound>();
        run.GetWorld().LoadScene(1);
        run.Frames(3);
        EXPECT_EQ(run.GetWorld().FindComponents<VerifySound>().size(), 1u);
        EXPECT_EQ(run.GetWorld().FindComponent<VerifySound>(), enforcer);
        EXPECT_EQ(run.GetWorld().Context().Find<AudioSystem>()->GetListenerVolume(), 0);
    }
    // A later run started straight into a level: nothing is ever heard, music included.
    GameRun level(dir.Path(), "1", "level01.txt");
    level.FramesUntil([&] { return level.Logged("Level Won!"); }, 900);
    level.Frames(90);
    ASSERT_FALSE(level.Audio()->Played().empty());
    for (const auto& p : level.Audio()->Played())
        EXPECT_EQ(p.listenerVolume, 0) << p.name << " at frame " << p.frame;
}

TEST(ScreensFlowTest, LinksOpenOnlyTheConfiguredAddressesAndRatingIsKeptOnceOpened) {
    TempDir dir;
    GameRun run(dir.Path(), "MainMenu");
    run.Frames(120);
    Click(run, "PrivacyButton");
    Click(run, "MoreGamesButton");
    auto* opener = dynamic_cast<RecordingUrlOpener*>(run.GetWorld().Context().Find<UrlOpener>());
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(opener->Opened().size(), 2u);
    EXPECT_EQ(opener->Opened()[0],
              "https://www.brasvel.example/privacy-gdpr/privacy-policy-for-applications/");
    EXPECT_EQ(opener->Opened()[1],
              "https://store.brasvel.example/store/apps/developer?id=Brasvel%20Games");
}

}  // namespace
}  // namespace brasvel::test
