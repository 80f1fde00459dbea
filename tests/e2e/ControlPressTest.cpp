// Presses on a level's controls, played through the real host by replays on shipped levels: a
// press that begins on a control (pause, continue, restart, menu, the gravity toggle, the ink
// bar, a hint) never starts a stroke, never drops the character and never ends a finished
// line, wherever the finger goes before it lets go.
#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "drawing/DrawStraightLine.h"
#include "menus/PauseManager.h"
#include "platform/io/Replay.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

struct Screen {
    int w = 1280, h = 720;
};

bool HasBody(GameRun& run) {
    EntityRef c = run.GetWorld().FindWithTag("LightCharacter");
    return c && c->Get<Rigidbody2D>() != nullptr;
}

float InkLeft(GameRun& run) {
    EntityRef drawing = run.Find("Drawing");
    if (!drawing) return -1;
    if (auto* d = drawing->Get<DrawLine>()) return d->CurrentInk() / d->MaxInk;
    if (auto* d = drawing->Get<DrawStraightLine>()) return d->CurrentInk() / d->MaxInk;
    return -1;
}

struct Control {
    std::string name;
    Vec2 centre;
};

// The controls and labels of a level's UI that take presses, where they are on the screen at
// its first frame, or with the pause panel open.
std::vector<Control> ControlsOf(const std::string& level, bool paused = false, Screen screen = {}) {
    TempDir probe;
    GameRun run(probe.Path(), level, {}, screen.w, screen.h);
    EXPECT_TRUE(run.Started());
    run.Frames(1);
    World& world = run.GetWorld();
    if (paused) world.FindComponent<PauseManager>()->PauseGame();
    UiSystem* ui = world.Context().Find<UiSystem>();
    ui->Layout(world);
    std::vector<Control> out;
    for (const UiElement& e : ui->LastLayout().Elements()) {
        if (!e.IsRaycastTarget()) continue;
        const Vec2 c{e.screen.x + e.screen.w / 2, e.screen.y + e.screen.h / 2};
        // Full-screen shades (a panel's backdrop) are not a control of the level itself.
        if (e.screen.w >= float(screen.w) && e.screen.h >= float(screen.h)) continue;
        if (c.x >= 0 && c.x < float(screen.w) && c.y >= 0 && c.y < float(screen.h))
            out.push_back({e.entity->Name(), c});
    }
    return out;
}

std::optional<Vec2> CentreOf(const std::vector<Control>& controls, const std::string& name) {
    for (const Control& c : controls)
        if (c.name == name) return c.centre;
    return std::nullopt;
}

class ReplayText {
  public:
    explicit ReplayText(Screen screen = {}) {
        text_ << "screen " << screen.w << " " << screen.h << "\n";
    }
    explicit ReplayText(const std::string& shipped) {
        std::ifstream in(ShippedAsset("replays/" + shipped));
        text_ << in.rdbuf();
    }
    ReplayText& At(int frame, const char* phase, Vec2 p) {
        text_ << frame << " " << phase << " " << p.x << " " << p.y << "\n";
        return *this;
    }
    ReplayText& Tap(int frame, Vec2 p) { return At(frame, "down", p).At(frame + 2, "up", p); }
    std::string Save(const TempDir& dir, const std::string& name) const {
        const auto path = dir.Path() / name;
        std::ofstream(path) << text_.str();
        return path.string();
    }

  private:
    std::stringstream text_;
};

class ControlPressTest : public ::testing::TestWithParam<const char*> {
  protected:
    TempDir data, files;
};

// Level 1 draws freehand, level 4 the straight stroke.
TEST_P(ControlPressTest, PausingBeforeDrawingLeavesTheBallHanging) {
    const std::string level = GetParam();
    const auto pause = CentreOf(ControlsOf(level), "PauseButton");
    const auto resume = CentreOf(ControlsOf(level, true), "ContinueButton");
    ASSERT_TRUE(pause && resume);
    const std::string replay =
        ReplayText().Tap(30, *pause).Tap(60, *resume).Save(files, "pause.txt");
    GameRun run(data.Path(), level, replay);
    ASSERT_TRUE(run.Started());
    bool paused = false;
    for (int f = 1; f <= 300; ++f) {
        run.Frames(1);
        paused = paused || run.GetWorld().Time().timeScale == 0;
        ASSERT_FALSE(HasBody(run)) << "frame " << f;
        ASSERT_TRUE(run.GetWorld().FindAllWithTag("Line").empty()) << "frame " << f;
    }
    EXPECT_TRUE(paused) << "the pause button was pressed";
    EXPECT_EQ(run.GetWorld().Time().timeScale, 1) << "and continue";
    EXPECT_FLOAT_EQ(InkLeft(run), 1);
    EXPECT_FALSE(run.Logged("Player Died!"));
    EXPECT_TRUE(run.LinesStartingWith("Total Line Length: ").empty());
}

TEST_P(ControlPressTest, PausingRightAfterTheWinningLineStillWins) {
    const std::string level = GetParam();
    const std::string shipped = std::string("level0") + level + ".txt";
    const auto pause = CentreOf(ControlsOf(level), "PauseButton");
    const auto resume = CentreOf(ControlsOf(level, true), "ContinueButton");
    ASSERT_TRUE(pause && resume);
    const ReplayParseResult stroke = LoadReplayFile(ShippedAsset("replays/" + shipped));
    ASSERT_TRUE(stroke.ok);
    const int up = stroke.replay.LastFrame();
    // Paused while the ball is about to fall onto the line (in the next frame, or in the very
    // frame the finger lifts from the line, as a fast hand does), resumed half a second later.
    for (int after : {1, 0}) {
        SCOPED_TRACE(after ? "the next frame" : "the frame of the release");
        TempDir runData;
        const std::string replay = ReplayText(shipped)
                                       .Tap(up + after, *pause)
                                       .Tap(up + 30, *resume)
                                       .Save(files, "win.txt");
        GameRun run(runData.Path(), level, replay);
        ASSERT_TRUE(run.Started());
        const int won = run.FramesUntil([&] { return run.Logged("Level Won!"); }, up + 600);
        EXPECT_GT(won, 0);
        EXPECT_FALSE(run.Logged("Player Died!"));
        EXPECT_EQ(run.Count("Nr. of stars collected: 3"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ControlPressTest, ::testing::Values("1", "4"),
                         [](const auto& info) { return std::string("Level") + info.param; });

// Every control a level shows, pressed, dragged across the view and let go there, in all 45
// levels and on screens of every shape: nothing is drawn and the ball still hangs, with all its
// ink.
class ControlPressEveryLevelTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ControlPressEveryLevelTest, APressBegunOnAnyControlNeverDraws) {
    const Screen screen = GetParam();
    for (int level = 1; level <= 45; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Control> controls = ControlsOf(std::to_string(level), false, screen);
        ASSERT_TRUE(CentreOf(controls, "PauseButton") && CentreOf(controls, "InkBar"));
        ReplayText replay(screen);
        int frame = 30;
        for (const Control& c : controls) {
            replay.At(frame, "down", c.centre);
            const Vec2 across{float(screen.w) * 0.5f, float(screen.h) * 0.6f};
            for (int i = 1; i <= 10; ++i)
                replay.At(frame + i, "held", c.centre + (across - c.centre) * (float(i) / 10));
            replay.At(frame + 11, "up", across);
            frame += 20;
        }
        TempDir data, files;
        GameRun run(data.Path(), std::to_string(level), replay.Save(files, "controls.txt"));
        ASSERT_TRUE(run.Started());
        for (int f = 1; f <= frame + 60; ++f) {
            run.Frames(1);
            ASSERT_FALSE(HasBody(run)) << "frame " << f;
            ASSERT_TRUE(run.GetWorld().FindAllWithTag("Line").empty()) << "frame " << f;
        }
        EXPECT_FLOAT_EQ(InkLeft(run), 1);
        EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), level) << "no control was clicked";
        EXPECT_TRUE(run.LinesStartingWith("Total Line Length: ").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlPressEveryLevelTest,
                         ::testing::Values(Screen{1280, 720}, Screen{720, 1280}, Screen{2560, 1080},
                                           Screen{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace brasvel::test
