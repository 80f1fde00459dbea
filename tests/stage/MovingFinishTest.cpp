// A finish that moves wins the level when it comes to the character, not only when the
// character comes to it: sliding sideways, riding up and down, or swinging at the end of a
// rocking arm into a ball that rests (and has long gone to sleep) where it waits.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "level/LightCollision.h"
#include "stage/MoveLeftRight.h"
#include "stage/MoveUpDown.h"
#include "stage/RotateLeftRight.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

using MovingFinishTest = StageFixture;

enum class Motion { Sideways, UpAndDown, Swinging };

struct MovingCase {
    const char* name;
    Motion motion;
};

class MovingFinishCases : public MovingFinishTest,
                          public ::testing::WithParamInterface<MovingCase> {};

TEST_P(MovingFinishCases, TheFinishReachesTheRestingBallAndWins) {
    Box("Floor", {0, -0.25f}, {20, 0.5f}, false);
    EntityRef ball = Character({0, 0.3f});
    ball->Add<LightCollision>();
    // Each finish starts 3 units or more from the ball and passes through it about 2 s in.
    EntityRef finish;
    switch (GetParam().motion) {
        case Motion::Sideways: {
            finish = Box("Finish", {-4, 0.5f}, {1, 1}, true, "FinishLine");
            auto& slide = finish->Add<MoveLeftRight>();
            slide.Amplitude = 4;  // 8 units along, every 2 pi seconds
            slide.SpeedLeftAndRight = 1;
            break;
        }
        case Motion::UpAndDown: {
            finish = Box("Finish", {0, 4}, {1, 1}, true, "FinishLine");
            auto& lift = finish->Add<MoveUpDown>();
            lift.Amplitude = -3;  // down to 2 units under its start, through the ball
            lift.SpeedUpDown = 1;
            break;
        }
        case Motion::Swinging: {
            // An arm 3 units long hung from (0, 3.5), held out at 60 degrees, swings through
            // the bottom of its arc, where the ball waits.
            EntityRef pivot = world->CreateEntity("Pivot");
            pivot->SetPosition(Vec2{0, 3.5f});
            pivot->SetRotation(Vec3{0, 0, 60});
            auto& arm = pivot->Add<RotateLeftRight>();
            arm.Amplitude = 60;  // 60 degrees either side of its start: 0 to 120
            arm.Speed = 1;
            finish = Box("Finish", {3 * std::sin(kPi / 3), 3.5f - 3 * std::cos(kPi / 3)}, {1, 1},
                         true, "FinishLine");
            finish->SetParent(pivot);
            break;
        }
    }
    const Vec2 start = finish->Position().XY();
    EXPECT_GT(Distance(start, ball->Position().XY()), 2.9f);
    Frames(30, kDt);  // half a second: the ball has settled, the finish is still far off
    EXPECT_FALSE(LightCollision::Flags(*world).WinLevel);
    while (world->Time().time < 6 && !LightCollision::Flags(*world).WinLevel) Frames(1, kDt);
    const double wonAt = world->Time().time;
    EXPECT_TRUE(LightCollision::Flags(*world).WinLevel) << "the finish passed the ball by";
    EXPECT_GT(wonAt, 0.8) << "won before the finish came";
    EXPECT_NEAR(ball->Position().x, 0, 0.05f) << "the ball went to the finish, not it to the ball";
    EXPECT_GT(Distance(finish->Position().XY(), start), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Motions, MovingFinishCases,
                         ::testing::Values(MovingCase{"sideways", Motion::Sideways},
                                           MovingCase{"up_and_down", Motion::UpAndDown},
                                           MovingCase{"swinging", Motion::Swinging}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
