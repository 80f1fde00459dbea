// A level wider than a screen, through the real host: level 1 with a camera that follows the
// character (the scene kit's following camera) and a "DisableFollow" zone on its path. The
// stroke is aimed on a still screen, so the solver's world strokes land where they are aimed
// with the camera off the origin; after the release the camera follows, and stops for good at
// the zone. A camera that is still moving when the stroke would be drawn is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "level/LevelBounds.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "stage/FollowPlayer.h"
#include "tests/TestSupport.h"
#include "tools/solver/StrokeSearch.h"

namespace brasvel::test {
namespace {

using Json = nlohmann::json;
using namespace solver;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;
constexpr float kAhead = 3;     // the camera runs this far ahead of the character
constexpr float kZoneX = 0.4f;  // the DisableFollow zone, on level 1's path
const Stroke kLevelOneStroke{{-7.0f, 1.2f}, {-4.6f, 0.4f}};  // its solution, in world units
constexpr float kCharacterStartX = -5.8f;

// The shipped assets with level 1 made to follow its character from `cameraX`.
std::filesystem::path FollowingLevelOne(const TempDir& dir, float cameraX) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(kAssets))
        if (entry.path().filename() != "scenes")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes"))
        if (entry.path().filename() != "Level01.json")
            std::filesystem::create_symlink(entry.path(),
                                            assets / "scenes" / entry.path().filename());
    Json scene = Json::parse(ReadText(kAssets / "scenes" / "Level01.json"));
    for (Json& e : scene["entities"]) {
        if (e.value("id", "") == "MainCamera") {
            e["position"] = {cameraX, 0};
            e["components"].push_back({{"type", "FollowPlayer"},
                                       {"TargetToFollow", "Character"},
                                       {"SmoothSpeed", 3},
                                       {"CameraOffset", {kAhead, 0, 0}}});
        }
        if (e.value("id", "") == "Character")
            e["components"].push_back(
                {{"type", "DisableFollowPlayer"}, {"CameraObject", "MainCamera"}});
    }
    scene["entities"].push_back(
        {{"name", "StopFollowing"},
         {"tag", "DisableFollow"},
         {"position", {kZoneX, 0}},
         {"components", {{{"type", "BoxCollider2D"}, {"IsTrigger", true}, {"Size", {0.6, 6}}}}}});
    dir.Write("assets/scenes/Level01.json", scene.dump(1));
    return assets;
}

TEST(CameraFollowLevelTest, AStrokeAimedOnTheStillScreenWinsAndTheCameraFollowsUntilTheZone) {
    TempDir dir;
    const std::filesystem::path assets = FollowingLevelOne(dir, kCharacterStartX + kAhead);
    LevelTrial trial(assets, dir / "work", 1);
    const LevelLayout layout = trial.Layout();
    ASSERT_TRUE(layout.ok) << layout.error;
    EXPECT_FALSE(layout.cameraMovesBeforeTheStroke);
    const CameraMapping mapping = trial.Mapping({1280, 720});
    EXPECT_NEAR(mapping.center.x, kCharacterStartX + kAhead, 1e-3f);
    // On screen the stroke sits 2.8 units (201.6 px) right of where it does on the fixed camera.
    EXPECT_NEAR(mapping.ToScreen(kLevelOneStroke[0]).x, 136 - (kCharacterStartX + kAhead) * 72,
                0.5f);
    const TrialResult won = trial.Play(kLevelOneStroke, {1280, 720}, 900);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.stars, 3);
    // Aimed for the fixed camera instead, the same pointer events miss.
    const TrialResult missed = trial.PlayReplay(
        LevelTrial::StrokeReplay(kLevelOneStroke,
                                 LevelTrial(kAssets, dir / "w1", 1).Mapping({1280, 720})),
        900);
    EXPECT_FALSE(missed.won);

    // The same play watched frame by frame.
    const std::filesystem::path replay = dir / "replay.txt";
    std::ofstream(replay) << FormatReplay(LevelTrial::StrokeReplay(kLevelOneStroke, mapping));
    HostOptions options;
    options.headless = true;
    options.scene = "1";
    options.dataDir = (dir / "data").string();
    options.logFile = (dir / "data" / "log.txt").string();
    options.assetsDir = assets.string();
    options.replayFile = replay.string();
    Host host(options);
    host.Log().SetEchoToStderr(false);
    host.Log().StartCapture();
    ASSERT_TRUE(host.Init(RegisterGameTypes));
    InstallGameServices(host);
    float stillUntilRelease = 0, movedBeforeZone = 0, movedAfterZone = 0;
    std::optional<float> lastX;
    bool inZone = false, wonWatched = false;
    for (int frame = 1; frame <= 900 && !wonWatched; ++frame) {
        host.Frame(Host::kHeadlessFrameTime);
        for (const std::string& line : host.Log().Captured())
            wonWatched = wonWatched || line == "Level Won!";
        Camera* camera = Camera::Main(host.GetWorld());
        EntityRef character = host.GetWorld().FindWithTag("LightCharacter");
        ASSERT_NE(camera, nullptr);
        if (!character) break;  // through the portal
        const float x = camera->GetEntity().Position().x;
        if (lastX) {
            const float step = std::abs(x - *lastX);
            if (frame <= 46)
                stillUntilRelease += step;
            else if (!inZone)
                movedBeforeZone += step;
            else
                movedAfterZone += step;
        }
        lastX = x;
        // The zone reaches 0.3 either side of its middle; the character's radius adds to it.
        if (character->Position().x > kZoneX - 0.5f) inZone = true;
    }
    EXPECT_TRUE(wonWatched);
    EXPECT_TRUE(inZone);
    EXPECT_EQ(stillUntilRelease, 0);
    EXPECT_GT(movedBeforeZone, 2);
    EXPECT_LT(movedAfterZone, 0.05f);  // at most the step in which the zone was entered
}

TEST(CameraFollowLevelTest, ACameraStillMovingWhenTheStrokeWouldBeDrawnIsRefused) {
    TempDir dir;
    const std::filesystem::path assets = FollowingLevelOne(dir, 0);  // not where it follows from
    LevelTrial trial(assets, dir / "work", 1);
    const LevelLayout layout = trial.Layout();
    ASSERT_TRUE(layout.ok) << layout.error;
    EXPECT_TRUE(layout.cameraMovesBeforeTheStroke);
    SearchOptions options;
    options.maxTrials = 10;
    const Solution s = SolveLevel(assets, dir / "work", 1, options);
    EXPECT_FALSE(s.solved);
    EXPECT_NE(s.problem.find("camera moves"), std::string::npos) << s.problem;
}

// Every shipped level whose camera follows the character, played by its stored solution at
// 1280x720: the character stops the camera in a "DisableFollow" zone before it wins, the
// finish is on the screen when it does (the zone is not so early that the end of the hall
// stays off it), and the screen never shows more than a tile past the level's bounds (nor so
// late that the camera runs past the hall's end).
class ShippedFollowingLevelTest : public ::testing::TestWithParam<int> {};

bool Follows(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level);
    const std::filesystem::path file = kAssets / "scenes" / name;
    return std::filesystem::exists(file) &&
           ReadText(file).find("\"FollowPlayer\"") != std::string::npos;
}

TEST_P(ShippedFollowingLevelTest, TheStoredSolutionStopsTheCameraWithTheFinishOnScreen) {
    const int level = GetParam();
    if (!Follows(level)) GTEST_SKIP() << "level " << level << " has a still camera";
    TempDir dir;
    HostOptions options;
    options.headless = true;
    options.scene = std::to_string(level);
    options.dataDir = (dir / "data").string();
    options.logFile = (dir / "data" / "log.txt").string();
    options.replayFile = SolutionFile(kAssets, level).string();
    Host host(options);
    host.Log().SetEchoToStderr(false);
    host.Log().StartCapture();
    ASSERT_TRUE(host.Init(RegisterGameTypes));
    InstallGameServices(host);
    World& world = host.GetWorld();
    const std::vector<LevelBounds*> bounds = world.FindComponents<LevelBounds>();
    ASSERT_EQ(bounds.size(), 1u);
    const Vec2 lowest = bounds.front()->Min, highest = bounds.front()->Max;
    EntityRef finish = world.FindWithTag("FinishLine");
    ASSERT_TRUE(finish);
    const float finishX = finish->Position().x;
    bool won = false, stopped = false;
    float leftmost = 1e9f, rightmost = -1e9f, stoppedAt = 0;
    for (int frame = 1; frame <= 1800 && !won; ++frame) {
        host.Frame(Host::kHeadlessFrameTime);
        for (const std::string& line : host.Log().Captured()) {
            won = won || line == "Level Won!";
            ASSERT_NE(line, "Lose Level!") << "frame " << frame;
        }
        Camera* camera = Camera::Main(world);
        ASSERT_NE(camera, nullptr);
        const float halfWidth = camera->ViewSize() * camera->Aspect();
        const float x = camera->ViewCentre().x;
        leftmost = std::min(leftmost, x - halfWidth);
        rightmost = std::max(rightmost, x + halfWidth);
        EntityRef character = world.FindWithTag("LightCharacter");
        const FollowPlayer* follow = camera->GetEntity().Get<FollowPlayer>();
        if (!stopped && character && follow && !follow->IsEnabled()) {
            stopped = true;
            stoppedAt = x;
        }
        if (won) {
            EXPECT_LT(std::abs(finishX - x), halfWidth - 0.5f) << "the finish is off the screen";
            if (stopped) {
                EXPECT_NEAR(x, stoppedAt, 0.05f) << "the camera moved after the zone";
            }
        }
    }
    EXPECT_TRUE(won);
    EXPECT_TRUE(stopped) << "no DisableFollow zone stopped the camera";
    EXPECT_GT(leftmost, lowest.x - 0.6f);
    EXPECT_LT(rightmost, highest.x + 0.6f);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedFollowingLevelTest, ::testing::Range(2, 46),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace brasvel::test
