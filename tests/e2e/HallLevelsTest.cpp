// The long halls, played through the real host: every shipped level whose camera follows the
// character is won by its stored solution with the camera still until the release, following
// the ball down the hall, stopped for good in the "DisableFollow" zone, and the finish in view
// from there on. And the tombs' pickups are what their levels are about: without one, its
// level's stored solution no longer wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "stage/FollowPlayer.h"
#include "tests/TestSupport.h"
#include "tools/solver/LevelTrial.h"

namespace brasvel::test {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = BRASVEL_SOURCE_ASSETS;
constexpr int kFrames = 1800;

Json Scene(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level);
    return Json::parse(ReadText(kAssets / "scenes" / name));
}

bool HasComponent(const Json& e, const std::string& type) {
    for (const Json& c : e.value("components", Json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

// The shipped levels whose main camera follows the character.
std::vector<int> FollowingLevels() {
    std::vector<int> out;
    for (int level = 1; level <= 45; ++level) {
        const Json scene = Scene(level);
        for (const Json& e : scene["entities"])
            if (e.value("id", "") == "MainCamera" && HasComponent(e, "FollowPlayer"))
                out.push_back(level);
    }
    return out;
}

struct Watched {
    bool won = false;
    float movedUntilRelease = 0, movedBeforeZone = 0, movedAfterZone = 0;
    bool finishInViewWhenStopped = true;
    std::optional<float> stoppedAt;  // the character's x where the camera was stopped
    std::optional<float> zoneX;      // the "DisableFollow" zone's
};

// Plays the level's stored replay frame by frame, watching the camera.
Watched Watch(int level, const TempDir& dir) {
    HostOptions options;
    options.headless = true;
    options.scene = std::to_string(level);
    options.dataDir = (dir / "data").string();
    options.logFile = (dir / "data" / "log.txt").string();
    options.assetsDir = kAssets.string();
    options.replayFile = solver::SolutionFile(kAssets, level).string();
    Host host(options);
    host.Log().SetEchoToStderr(false);
    host.Log().StartCapture();
    Watched w;
    if (!host.Init(RegisterGameTypes)) return w;
    InstallGameServices(host);
    std::optional<float> lastX;
    std::optional<Vec2> start;
    bool released = false;
    for (int frame = 1; frame <= kFrames && !w.won; ++frame) {
        host.Frame(Host::kHeadlessFrameTime);
        for (const std::string& line : host.Log().Captured()) w.won = w.won || line == "Level Won!";
        World& world = host.GetWorld();
        Camera* camera = Camera::Main(world);
        EntityRef character = world.FindWithTag("LightCharacter");
        EntityRef finish = world.FindWithTag("FinishLine");
        if (!camera || !character || !finish) break;
        const Vec3 position = character->Position();
        const Vec2 at{position.x, position.y};
        if (!start) start = at;
        released = released || std::abs(at.y - start->y) > 0.05f;
        const float x = camera->GetEntity().Position().x;
        const float step = lastX ? std::abs(x - *lastX) : 0;
        lastX = x;
        if (!released)
            w.movedUntilRelease += step;
        else if (!w.stoppedAt)
            w.movedBeforeZone += step;
        else
            w.movedAfterZone += step;
        // Stopped by the character in a "DisableFollow" zone: the follower is switched off.
        const FollowPlayer* follow = camera->GetEntity().Get<FollowPlayer>();
        if (!w.stoppedAt && follow && !follow->IsEnabled()) w.stoppedAt = at.x;
        if (!w.zoneX)
            if (EntityRef zone = world.FindWithTag("DisableFollow")) w.zoneX = zone->Position().x;
        if (w.stoppedAt) {
            const Vec3 f = finish->Position();
            const Vec2 p = camera->WorldToScreen({f.x, f.y});
            w.finishInViewWhenStopped = w.finishInViewWhenStopped && p.x > 0 &&
                                        p.x < options.width && p.y > 0 && p.y < options.height;
        }
    }
    return w;
}

TEST(HallLevelsTest, TheCameraFollowsTheBallDownTheHallAndStopsWithTheFinishInView) {
    const std::vector<int> levels = FollowingLevels();
    ASSERT_GE(levels.size(), 3u) << "Egypt's halls follow the ball";
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempDir dir;
        const Watched w = Watch(level, dir);
        EXPECT_TRUE(w.won);
        EXPECT_EQ(w.movedUntilRelease, 0) << "the stroke is aimed on a still screen";
        // A hall wider than a screen: the camera travels most of a screen before it stops.
        EXPECT_GT(w.movedBeforeZone, 8);
        ASSERT_TRUE(w.stoppedAt.has_value()) << "the ball never reached the DisableFollow zone";
        ASSERT_TRUE(w.zoneX.has_value());
        const float touching = 0.3f + 0.3f + 0.2f;  // the zone, the ball, a frame's travel
        EXPECT_NEAR(*w.stoppedAt, *w.zoneX, touching) << "stopped away from the zone";
        EXPECT_EQ(w.movedAfterZone, 0) << "the camera went on after the zone";
        EXPECT_TRUE(w.finishInViewWhenStopped);
    }
}

// A copy of the shipped assets whose level `level` lacks its pickups tagged `tag`.
void WithoutPickup(const fs::path& to, int level, const std::string& tag) {
    AssetsWithOwnScenes(kAssets, to);
    Json scene = Scene(level);
    auto& entities = scene["entities"];
    const auto before = entities.size();
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [&](const Json& e) { return e.value("tag", "") == tag; }),
                   entities.end());
    ASSERT_LT(entities.size(), before) << "level " << level << " has no " << tag;
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level);
    fs::remove(to / "scenes" / name);
    std::ofstream(to / "scenes" / name) << scene.dump();
}

TEST(HallLevelsTest, EachTombIsWonOnlyThroughItsPickup) {
    const struct {
        int level;
        const char* tag;
        const char* why;
    } cases[] = {
        {19, "SlowPower", "the pharaoh's pit is leapt without slow motion"},
        {20, "InvincibilityPower", "the pharaohs of the hall are passed without the shield"},
        {22, "SpeedPower", "the hanging head is passed without speed"},
        {23, "InvincibilityPower", "the shelf's pharaohs are passed without the shield"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const solver::Stroke solution =
            solver::ReadStoredStroke(solver::SolutionFile(kAssets, c.level));
        ASSERT_FALSE(solution.empty());
        TempDir work, assets;
        solver::LevelTrial shipped(kAssets, work / "shipped", c.level);
        EXPECT_TRUE(shipped.Play(solution, {1280, 720}, kFrames).won);
        ASSERT_NO_FATAL_FAILURE(WithoutPickup(assets.Path(), c.level, c.tag));
        solver::LevelTrial bare(assets.Path(), work / "bare", c.level);
        const solver::TrialResult r = bare.Play(solution, {1280, 720}, kFrames);
        EXPECT_FALSE(r.won) << c.why;
        EXPECT_TRUE(r.lost);
    }
}

}  // namespace
}  // namespace brasvel::test
