// Contact events after each step: who is told, how often, and that re-created fixtures
// (moves, enable, new body) never break one overlap into a leave and an enter.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace brasvel::test {
namespace {

class ContactEventsTest : public PhysicsTest {
  protected:
    // True when every dynamic body of the world sleeps.
    bool DynamicBodiesAsleep() const {
        for (const b2Body* b = world.Box2D().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) return false;
        return true;
    }
};

TEST_F(ContactEventsTest, BallFallingThroughTriggerEntersStaysEachStepAndLeavesOnce) {
    Box(2, {0, 0}, {4, 1}, /*trigger=*/true);
    Ball(1, {0, 2});
    int enterStep = -1, leaveStep = -1, stays = 0, enters = 0, leaves = 0;
    for (int step = 0; step < 120; ++step) {
        int staysThisStep = 0;
        for (const ContactEvent& e : world.Step(kStep)) {
            ASSERT_TRUE(Names(e, 1, 2));
            // Both sides are named, each with its own id.
            EXPECT_EQ(world.GetUserKey(e.a), e.keyA);
            EXPECT_EQ(world.GetUserKey(e.b), e.keyB);
            switch (e.kind) {
                case ContactKind::TriggerEnter:
                    ++enters;
                    enterStep = step;
                    break;
                case ContactKind::TriggerStay:
                    ++stays;
                    ++staysThisStep;
                    break;
                case ContactKind::TriggerLeave:
                    ++leaves;
                    leaveStep = step;
                    break;
                case ContactKind::CollisionBegin:
                    ADD_FAILURE() << "a trigger pair reported a collision";
            }
        }
        bool inside = enterStep >= 0 && step > enterStep && leaveStep < 0;
        EXPECT_EQ(staysThisStep, inside ? 1 : 0) << "step " << step;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    ASSERT_GT(leaveStep, enterStep + 1);
    EXPECT_EQ(stays, leaveStep - enterStep - 1);
}

TEST_F(ContactEventsTest, TwoBodilessCollidersAreSilentEvenWhenOneMoves) {
    ColliderId trigger = Box(1, {0, 0}, {2, 2}, true);
    Box(2, {0.5f, 0}, {1, 1});
    ColliderId mover = Box(3, {-5, 0}, {1, 1});
    std::vector<ContactEvent> events;
    for (int i = 0; i < 60; ++i) {
        world.MoveCollider(trigger, {{0.01f * float(i), 0}, 0, {1, 1}});
        world.MoveCollider(mover, {{-5 + 0.1f * float(i), 0}, 0, {1, 1}});  // sweeps through both
        const auto& step = world.Step(kStep);
        events.insert(events.end(), step.begin(), step.end());
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(ContactEventsTest, BallLandingOnSolidPieceBeginsOneCollision) {
    Box(2, {0, 0}, {4, 0.1f});
    Ball(1, {0, 1});
    auto events = Steps(180);
    EXPECT_EQ(Count(events, ContactKind::CollisionBegin, 1, 2), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ContactEventsTest, OverlapOfSeveralSegmentsOfOneEdgeIsOnePair) {
    ColliderDesc edge;
    edge.userKey = 2;
    edge.isTrigger = true;
    edge.shape = EdgeShape({{-1, 0}, {0, 0}, {1, 0}});  // two fixtures
    world.CreateCollider(edge);
    BodyId ball = Ball(1, {-0.1f, 0}, 0);  // over the joint: touches both segments
    world.SetVelocity(ball, {1, 0});
    auto events = Steps(150);  // leaves the first segment at x 0.25, the second at 1.25
    ASSERT_GT(world.GetTransform(ball).position.x, 1.5f);
    EXPECT_EQ(Count(events, ContactKind::TriggerEnter, 1, 2), 1);
    EXPECT_EQ(Count(events, ContactKind::TriggerLeave, 1, 2), 1);
}

TEST_F(ContactEventsTest, DestroyingEitherSideWhileOverlappingGivesOneLeaveThenSilence) {
    for (bool destroyBallSide : {false, true}) {
        SCOPED_TRACE(destroyBallSide ? "ball side destroyed" : "trigger destroyed");
        ColliderId trigger = Box(2, {0, 0}, {2, 2}, true);
        ColliderId ballCollider;
        Ball(1, {0, 0}, /*gravityScale=*/0, 0.25f, &ballCollider);
        auto entered = Steps(3);
        ASSERT_EQ(Count(entered, ContactKind::TriggerEnter, 1, 2), 1);

        ColliderId doomed = destroyBallSide ? ballCollider : trigger;
        uint64_t doomedKey = destroyBallSide ? 1 : 2;
        auto leaves = world.DestroyCollider(doomed);
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_EQ(leaves[0].kind, ContactKind::TriggerLeave);
        EXPECT_TRUE(Names(leaves[0], 1, 2));
        EXPECT_FALSE(world.IsAlive(doomed));
        EXPECT_TRUE(world.DestroyCollider(doomed).empty());  // stale id: nothing happens

        EXPECT_EQ(CountNaming(Steps(30), doomedKey), 0);
        // Start over for the other side.
        world.DestroyCollider(destroyBallSide ? trigger : ballCollider);
        EXPECT_EQ(world.TrackedPairCount(), 0u);
    }
}

TEST_F(ContactEventsTest, DisablingGivesALeaveAndEnablingEntersAgainUnderASleepingBody) {
    ColliderId trigger = Box(2, {0, 0}, {2, 2}, true);
    Ball(1, {0, 0}, 0);
    ASSERT_EQ(Count(Steps(2), ContactKind::TriggerEnter, 1, 2), 1);

    auto leaves = world.SetColliderEnabled(trigger, false);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].kind, ContactKind::TriggerLeave);
    EXPECT_TRUE(world.SetColliderEnabled(trigger, false).empty());
    EXPECT_TRUE(world.CollidersAt({0.9f, 0.9f}).empty());
    EXPECT_TRUE(Steps(90).empty());
    ASSERT_TRUE(DynamicBodiesAsleep());

    world.SetColliderEnabled(trigger, true);
    auto events = Steps(1);
    EXPECT_EQ(Count(events, ContactKind::TriggerEnter, 1, 2), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ContactEventsTest, BodilessTriggerMovedOverABodyNeverLeavesAndEnters) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "body asleep" : "body awake");
        ColliderId trigger = Box(2, {0, 0}, {2, 2}, true);
        ColliderId ballCollider;
        Ball(1, {0, 0}, 0, 0.25f, &ballCollider);
        ASSERT_EQ(Count(Steps(1), ContactKind::TriggerEnter, 1, 2), 1);
        if (asleep) {
            Steps(90);
            ASSERT_TRUE(DynamicBodiesAsleep());
        }
        std::vector<ContactEvent> events;
        for (int i = 1; i <= 60; ++i) {
            // The first move hands the trigger to a kinematic body of its own.
            world.MoveCollider(trigger, {{0.01f * float(i), 0}, 3.0f * float(i), {1, 1}});
            const auto& step = world.Step(kStep);
            events.insert(events.end(), step.begin(), step.end());
        }
        world.MoveCollider(trigger, {{0.6f, 0}, 180, {1.2f, 1.2f}});  // new scale: new fixture
        auto more = Steps(2);
        events.insert(events.end(), more.begin(), more.end());
        EXPECT_EQ(Count(events, ContactKind::TriggerLeave, 1, 2), 0);
        EXPECT_EQ(Count(events, ContactKind::TriggerEnter, 1, 2), 0);
        EXPECT_EQ(Count(events, ContactKind::TriggerStay, 1, 2), 62);

        world.MoveCollider(trigger, {{10, 0}, 180, {1.2f, 1.2f}});  // far: the overlap ends
        EXPECT_EQ(Count(Steps(3), ContactKind::TriggerLeave, 1, 2), 1);
        world.DestroyCollider(trigger);
        world.DestroyCollider(ballCollider);
    }
}

TEST_F(ContactEventsTest, MovedSolidColliderPushesABodyWithItsSpeed) {
    ColliderId pusher = Box(2, {0, 0}, {1, 1});
    BodyId ball = Ball(1, {1, 0}, 0);
    std::vector<ContactEvent> events;
    for (int i = 1; i <= 20; ++i) {
        world.MoveCollider(pusher, {{0.05f * float(i), 0}, 0, {1, 1}});  // 3 units a second
        const auto& step = world.Step(kStep);
        events.insert(events.end(), step.begin(), step.end());
    }
    EXPECT_EQ(Count(events, ContactKind::CollisionBegin, 1, 2), 1);
    // Driven by velocity, the kinematic body hands its motion on; a teleport would not.
    EXPECT_GT(world.GetVelocity(ball).x, 2.0f);
}

TEST_F(ContactEventsTest, GettingABodyWhileOverlappingEntersOnTheNextStep) {
    ColliderDesc character;
    character.shape = CircleShape{0.25f};
    character.userKey = 1;
    ColliderId c = world.CreateCollider(character);
    Box(2, {0, 0}, {2, 2}, true);
    EXPECT_TRUE(Steps(5).empty());

    BodyDesc b;
    b.gravityScale = 0;
    world.SetColliderBody(c, world.CreateBody(b), {});
    auto events = Steps(1);
    EXPECT_EQ(Count(events, ContactKind::TriggerEnter, 1, 2), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ContactEventsTest, DestroyingTheBodyEndsItsOverlapsAndKeepsTheCollider) {
    ColliderId ballCollider;
    BodyId ball = Ball(1, {0, 0}, 0, 0.25f, &ballCollider);
    Box(2, {0, 0}, {2, 2}, true);
    ASSERT_EQ(Count(Steps(1), ContactKind::TriggerEnter, 1, 2), 1);
    world.SetTransform(ball, {{0.5f, 0}, 0});
    world.DestroyBody(ball);
    EXPECT_FALSE(world.IsAlive(ball));
    auto events = Steps(3);
    EXPECT_EQ(Count(events, ContactKind::TriggerLeave, 1, 2), 1);
    EXPECT_EQ(events.size(), 1u);
    // Still there, bodiless, where the body left it.
    EXPECT_TRUE(world.IsAlive(ballCollider));
    EXPECT_TRUE(world.GetColliderBody(ballCollider).IsNull());
    EXPECT_EQ(world.CollidersAt({0.7f, 0}), (std::vector<uint64_t>{1, 2}));
}

}  // namespace
}  // namespace brasvel::test
