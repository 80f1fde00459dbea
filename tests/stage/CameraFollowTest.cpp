// The two followers and what stops them: pixel rounding (halves to even), the damped follow
// that never overshoots, the per-step follow at a fixed height, the "DisableFollow" zone, and
// the level manager's shake riding on top of a follower instead of fighting it.
#include <gmock/gmock.h>

#include <cmath>

#include "level/LevelManager.h"
#include "stage/DisableFollowPlayer.h"
#include "stage/FollowPlayer.h"
#include "stage/MoveCamera.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

using CameraFollowTest = StageFixture;

struct RoundCase {
    float pixelsPerUnit, units, expected;
};

TEST(MoveCameraRounding, SnapsToThePixelGridWithHalvesToEven) {
    const RoundCase cases[] = {
        {2, 0.25f, 0},          // 0.5 -> 0
        {2, 0.75f, 1},          // 1.5 -> 2
        {2, 1.25f, 1},          // 2.5 -> 2
        {2, 1.3f, 1.5f},        // 2.6 -> 3
        {2, -0.75f, -1},        // -1.5 -> -2
        {2, -1.25f, -1},        // -2.5 -> -2
        {2, -1.3f, -1.5f},      // -2.6 -> -3
        {40, 1.0125f, 1},       // 40.5 -> 40
        {40, 0.3f, 0.3f},       // 12 -> 12
        {0, 1.234f, 1.234f},    // no grid: unchanged
        {-40, 1.234f, 1.234f},  // nor with a negative one
    };
    MoveCamera m;
    for (const RoundCase& c : cases) {
        m.PixelToUnits = c.pixelsPerUnit;
        EXPECT_FLOAT_EQ(m.RoundToNearestPixel(c.units), c.expected)
            << c.pixelsPerUnit << " px/unit, " << c.units;
    }
    m.PixelToUnits = 2;
    const float negativeZero = m.RoundToNearestPixel(-0.25f);
    EXPECT_EQ(negativeZero, 0.0f);
    EXPECT_TRUE(std::signbit(negativeZero));
}

TEST_F(CameraFollowTest, MoveCameraClosesInOnTheLookAheadWithoutOvershootAndKeepsItsHeight) {
    EntityRef player = Character({3, -2}, false);
    camera->SetPosition(Vec3{0, 1.5f, -10});
    auto& follow = world->CreateEntity("Follower")->Add<MoveCamera>();
    follow.Player = player;
    follow.Main_camera = Ref<Camera>(camera->Get<Camera>());
    const float target = 3 + MoveCamera::kLookAhead;
    float last = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1, i % 3 ? kDt : 3 * kDt);  // uneven frames
        const float x = camera->Position().x;
        EXPECT_GE(x, last);
        EXPECT_LE(x, target);
        last = x;
    }
    EXPECT_NEAR(camera->Position().x, target, 1e-3f);
    EXPECT_EQ(camera->Position().y, 1.5f);
    EXPECT_EQ(camera->Position().z, MoveCamera::kDepth);

    // Paused: it stands still; without its player or camera it does nothing.
    player->SetPosition(Vec2{-20, 0});
    world->SetTimeScale(0);
    Frames(30, kDt);
    EXPECT_NEAR(camera->Position().x, target, 1e-3f);
    world->Destroy(player);
    Frames(1, kDt);
    world->SetTimeScale(1);
    Frames(30, kDt);
    EXPECT_NEAR(camera->Position().x, target, 1e-3f);
}

TEST_F(CameraFollowTest, FollowPlayerStepsSidewaysAtItsOwnHeightAndAZoneStopsIt) {
    EntityRef player = Character({0, 0});
    auto& follow = camera->Add<FollowPlayer>();
    follow.TargetToFollow = player;
    follow.CameraOffset = {2, 1, -10};
    player->Get<Rigidbody2D>()->SetGravityScale(0);
    player->Get<Rigidbody2D>()->SetVelocity({5, 0});
    auto& disable = player->Add<DisableFollowPlayer>();
    disable.CameraObject = camera;
    Box("OtherZone", {3, 0}, {0.5f, 4}, true, "Finish");
    Box("StopZone", {8, 0}, {0.5f, 4}, true, "DisableFollow");

    // One step: a share of SmoothSpeed * step of the way (0.06 of it), towards where the
    // character stood before the step.
    const Vec3 p = player->Position();
    Frames(1, FrameClock::kFixedStep);
    const Vec3 c = camera->Position();
    EXPECT_NEAR(c.x, (p.x + 2) * 0.06f, 1e-4f);
    EXPECT_NEAR(c.y, 1 * 0.06f, 1e-5f);

    Frames(60, kDt);  // through the other zone, still following
    EXPECT_TRUE(follow.IsEnabled());
    EXPECT_GT(camera->Position().x, 3);
    Frames(60, kDt);  // into the stop zone
    EXPECT_FALSE(follow.IsEnabled());
    const Vec3 stopped = camera->Position();
    Frames(30, kDt);
    EXPECT_EQ(camera->Position(), stopped);
}

TEST_F(CameraFollowTest, TheShakeIsAnOffsetOnTopOfTheFollower) {
    EntityRef player = Character({0, 0}, false);
    auto& follow = camera->Add<FollowPlayer>();
    follow.TargetToFollow = player;
    follow.SmoothSpeed = 50;  // t clamps to 1: the camera sits on its target every step
    // The lose sequence hides its first entry and plays the ghost under it; here that is a
    // stand-in, so the followed character stays where the test puts it.
    EntityRef stand = world->CreateEntity("StandIn");
    EntityRef ghost = world->CreateEntity("Ghost", stand);
    auto& manager = world->CreateEntity("LevelManager")->Add<LevelManager>();
    manager.ObjectsToDisable = {stand};
    manager.GhostParticle = Ref<ParticleEmitter>(&ghost->Add<ParticleEmitter>());
    manager.shakeAmount = 0.2f;
    Frames(1, FrameClock::kFixedStep);
    Camera& view = *camera->Get<Camera>();
    LightCollision::Flags(*world).PlayerDied = true;
    for (int i = 0; i < 20; ++i) {
        player->SetPosition(Vec2{0.5f * float(i), 0});
        Frames(1, FrameClock::kFixedStep);
        // The follower's work is intact, and the view sits within the shake around it.
        EXPECT_FLOAT_EQ(camera->Position().x, 0.5f * float(i));
        EXPECT_LE((view.ViewCentre() - camera->Position().XY()).Length(), 0.2f + 1e-5f);
    }
}

}  // namespace
}  // namespace brasvel::test
