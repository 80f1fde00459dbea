// Swaying, rocking and spinning scenery: within its range over hours of uneven frames, still
// at a time scale or a speed of 0, shifted as a whole when something else moves it, and
// carrying the character as a moving platform.
#include <gmock/gmock.h>

#include <cmath>

#include "stage/MoveLeftRight.h"
#include "stage/MoveUpDown.h"
#include "stage/RotateLeftRight.h"
#include "stage/RotateObject.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

using SwayTest = StageFixture;

// Frame times between 5 and 95 ms in a fixed, irregular pattern.
float Uneven(int i) {
    return 0.005f + 0.09f * float((i * 7919) % 101) / 100.0f;
}

TEST_F(SwayTest, SidewaysSwayStaysInItsRangeForHoursOfUnevenFramesAndComesBack) {
    EntityRef e = world->CreateEntity("Platform");
    auto& sway = e->Add<MoveLeftRight>();
    sway.Amplitude = 2;
    sway.SpeedLeftAndRight = 1;
    float lo = 0, hi = 0;
    double elapsed = 0;
    // Two hours of play.
    for (int i = 0; elapsed < 7200; ++i) {
        const float dt = Uneven(i);
        world->RunFrame(dt);
        elapsed += world->Time().deltaTime;
        const float x = e->Position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GE(lo, -1e-3f);
    EXPECT_LE(hi, 4 + 1e-3f);
    EXPECT_GT(hi, 3.99f);
    // And on the closed form still: the position is the one its elapsed time gives.
    const double t = world->Time().time;
    EXPECT_NEAR(e->Position().x, 2 * (1 - std::cos(t)), 2e-3);
    EXPECT_EQ(e->Position().y, 0);
}

TEST_F(SwayTest, VerticalSwayReturnsAfterAPeriodAndFreezesAtTimeScaleZero) {
    EntityRef e = world->CreateEntity("Lift");
    e->SetPosition(Vec2{1, -3});
    auto& sway = e->Add<MoveUpDown>();
    sway.Amplitude = 2;
    sway.SpeedUpDown = 1;
    Frames(60 * 2, kDt);  // 2 s: away from the start
    const float moved = e->Position().y;
    EXPECT_GT(moved, -3 + 1);
    world->SetTimeScale(0);
    Frames(300, kDt);
    EXPECT_EQ(e->Position().y, moved);
    world->SetTimeScale(1);
    while (world->Time().time < 2 * kPi) Frames(1, kDt);
    EXPECT_NEAR(e->Position().y, -3, 0.01f);
    EXPECT_EQ(e->Position().x, 1);
}

TEST_F(SwayTest, ASpeedOfZeroIsNoMotionAndAMoveBySomeoneElseShiftsTheWholeSway) {
    EntityRef still = world->CreateEntity("Still");
    still->Add<MoveLeftRight>().Amplitude = 5;
    EntityRef rock = world->CreateEntity("Rock");
    rock->Add<RotateLeftRight>().Amplitude = 30;
    EntityRef shifted = world->CreateEntity("Shifted");
    auto& sway = shifted->Add<MoveLeftRight>();
    sway.Amplitude = 2;
    sway.SpeedLeftAndRight = 1;
    Frames(60, kDt);
    EXPECT_EQ(still->Position(), (Vec3{}));
    EXPECT_EQ(rock->Rotation(), (Vec3{}));
    const float before = shifted->Position().x;
    shifted->SetPosition(Vec2{before + 10, 0});
    Frames(1, kDt);
    const double t = world->Time().time;
    EXPECT_NEAR(shifted->Position().x, 10 + 2 * (1 - std::cos(t)), 1e-3);
}

TEST_F(SwayTest, RockingSwingsAboutItsStartAngle) {
    EntityRef e = world->CreateEntity("Seesaw");
    e->SetRotation(Vec3{0, 0, 10});
    auto& rock = e->Add<RotateLeftRight>();
    rock.Amplitude = 30;
    rock.Speed = 1;
    float lo = 10, hi = 10;
    for (int i = 0; i < 60 * 7; ++i) {
        Frames(1, kDt);
        lo = std::min(lo, e->Rotation().z);
        hi = std::max(hi, e->Rotation().z);
    }
    EXPECT_NEAR(lo, 10 - 30, 0.05f);
    EXPECT_NEAR(hi, 10 + 30, 0.05f);
}

TEST_F(SwayTest, SpinTurnsBySpeedTimesDirectionPerSecond) {
    struct Case {
        int direction;
        float degreesPerSecond;
    };
    for (Case c : {Case{-1, -90}, Case{2, 180}, Case{0, 0}}) {
        EntityRef e = world->CreateEntity("Spinner");
        auto& spin = e->Add<RotateObject>();
        spin.Direction = c.direction;
        spin.RotationSpeed = 90;
        Frames(1, kDt);  // its first frame
        const float start = e->Rotation().z;
        Frames(15, kDt);  // a quarter of a second
        EXPECT_NEAR(std::remainder(e->Rotation().z - start, 360.0f), c.degreesPerSecond / 4, 1e-3f)
            << c.direction;
        world->Destroy(e);
    }
}

TEST_F(SwayTest, ThePlatformCarriesTheCharacterAndPushesItAside) {
    // A platform swaying 3 units to the right and back with the character resting on it. A
    // ball rolls back on a platform that speeds up under it, but friction takes it along.
    EntityRef platform = Box("Platform", {0, 0}, {8, 0.5f}, false);
    auto& sway = platform->Add<MoveLeftRight>();
    sway.Amplitude = 1.5f;
    sway.SpeedLeftAndRight = 1;
    EntityRef character = Character({0, 0.56f});
    while (world->Time().time < kPi) {  // to the far end of the sway
        Frames(1, kDt);
        EXPECT_GT(character->Position().y, 0.5f) << "it never sank through";
    }
    EXPECT_GT(platform->Position().x, 2.9f);
    EXPECT_GT(character->Position().x, 0.8f) << "it was taken along";

    // A wall moving into a resting ball pushes it, never passes through it.
    EntityRef floor = Box("Floor", {20, -0.25f}, {20, 0.5f}, false);
    EntityRef ball = Character({20, 0.3f});
    EntityRef wall = Box("Wall", {18.5f, 1}, {0.5f, 2}, false);
    auto& push = wall->Add<MoveLeftRight>();
    push.Amplitude = 2;
    push.SpeedLeftAndRight = 1;
    const double start = world->Time().time;
    while (world->Time().time < start + kPi) {
        Frames(1, kDt);
        EXPECT_GT(ball->Position().x, wall->Position().x) << "the wall passed through it";
    }
    EXPECT_GT(ball->Position().x, 22.5f);
    (void)floor;
}

}  // namespace
}  // namespace brasvel::test
