// The same line plays the same everywhere: winning strokes, given in world units, replayed at
// other screen sizes and shapes (16:9 at three sizes, portrait, 4:3 and 21:9) and shifted by a few
// pixels, win with the same stars. Ink and travel are counted in reference pixels, so the bar and
// the surfaces along a stroke do not depend on the screen, and the pieces of a freehand line join
// smoothly, so where the joints fall under the character does not decide its bounce.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/scene/Camera.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

struct WinningStroke {
    const char* name;
    const char* level;
    std::vector<Vec2> points;  // world units, as the shipped replays give them
    int stars;
};

struct Screen {
    int width, height;
    Vec2 shift;  // screen pixels
};

void PrintTo(const WinningStroke& s, std::ostream* os) {
    *os << s.name;
}
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " shifted (" << s.shift.x << ", " << s.shift.y << ")";
}

constexpr float kReferencePixelsPerUnit = 72;  // 720 reference pixels over 10 units of height
constexpr float kStepPixels = 14;              // the replays' finger travel per frame
constexpr int kFramesToPlay = 700;

// Where the level's camera shows world points on a screen of that size.
std::vector<Vec2> OnScreen(const std::string& level, int width, int height,
                           const std::vector<Vec2>& world) {
    TempDir dir;
    GameRun probe(dir.Path(), level, {}, width, height);
    probe.Frames(1);
    const Camera* camera = Camera::Main(probe.GetWorld());
    std::vector<Vec2> out;
    if (!camera) return out;
    for (Vec2 p : world) out.push_back(camera->WorldToScreen(p));
    return out;
}

// A press at the first point, held moves along the polyline with the same number of frames
// at any size, a release at the last point.
std::string StrokeReplay(const WinningStroke& s, const Screen& screen) {
    const std::vector<Vec2> px = OnScreen(s.level, screen.width, screen.height, s.points);
    std::ostringstream out;
    out << "screen " << screen.width << ' ' << screen.height << '\n';
    if (px.size() != s.points.size() || px.empty()) return out.str();
    int frame = 30;
    out << frame << " down " << px[0].x + screen.shift.x << ' ' << px[0].y + screen.shift.y << '\n';
    for (size_t k = 1; k < px.size(); ++k) {
        const float reference = Distance(s.points[k - 1], s.points[k]) * kReferencePixelsPerUnit;
        const int steps = std::max(1, int(std::ceil(reference / kStepPixels)));
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = px[k - 1] + (px[k] - px[k - 1]) * (float(i) / float(steps));
            out << ++frame << " held " << p.x + screen.shift.x << ' ' << p.y + screen.shift.y
                << '\n';
        }
    }
    out << frame + 1 << " up " << px.back().x + screen.shift.x << ' '
        << px.back().y + screen.shift.y << '\n';
    return out.str();
}

class StrokeEverywhereTest : public ::testing::TestWithParam<std::tuple<WinningStroke, Screen>> {};

TEST_P(StrokeEverywhereTest, WinsWithTheSameStars) {
    const auto& [stroke, screen] = GetParam();
    TempDir data;
    const auto replay = data.Path() / "stroke.txt";
    std::ofstream(replay) << StrokeReplay(stroke, screen);
    GameRun run(data.Path(), stroke.level, replay.string());
    ASSERT_TRUE(run.Started());
    const int won = run.FramesUntil([&] { return run.Logged("Level Won!"); }, kFramesToPlay);
    EXPECT_GT(won, 0) << "not won";
    EXPECT_FALSE(run.Logged("Lose Level!"));
    EXPECT_EQ(run.LinesStartingWith("Nr. of stars collected: ").size(), size_t(stroke.stars));
}

INSTANTIATE_TEST_SUITE_P(
    ScreensAndShifts, StrokeEverywhereTest,
    ::testing::Combine(
        ::testing::Values(
            WinningStroke{"Level1Freehand", "1", {{-7.0f, 1.2f}, {-4.6f, 0.4f}}, 3},
            WinningStroke{"Level2Freehand", "2", {{-4.6f, -1.75f}, {-3.4f, -2.35f}}, 3},
            WinningStroke{"Level3Freehand", "3", {{-0.4f, -1.4f}, {-2.0f, -2.2f}}, 3},
            WinningStroke{"Level4Straight", "4", {{3.9f, -1.6f}, {2.5f, -2.1f}}, 3},
            WinningStroke{"Level5Freehand", "5", {{-2.3f, -1.5f}, {-3.3f, -2.0f}}, 3}),
        ::testing::Values(Screen{1280, 720, {}}, Screen{1920, 1080, {}}, Screen{960, 540, {}},
                          Screen{720, 1280, {}}, Screen{1024, 768, {}}, Screen{2560, 1080, {}},
                          Screen{1280, 720, {3, 0}}, Screen{1280, 720, {-3, 0}},
                          Screen{1280, 720, {0, 3}}, Screen{1280, 720, {0, -3}})),
    [](const auto& info) {
        const WinningStroke& s = std::get<0>(info.param);
        const Screen& screen = std::get<1>(info.param);
        std::string name = std::string(s.name) + "_" + std::to_string(screen.width) + "x" +
                           std::to_string(screen.height);
        if (screen.shift.x != 0 || screen.shift.y != 0)
            name += std::string("_shift") + (screen.shift.x > 0 ? "Right" : "") +
                    (screen.shift.x < 0 ? "Left" : "") + (screen.shift.y > 0 ? "Down" : "") +
                    (screen.shift.y < 0 ? "Up" : "");
        return name;
    });

}  // namespace
}  // namespace brasvel::test
