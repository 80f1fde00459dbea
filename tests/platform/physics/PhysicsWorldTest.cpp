// Bodies, colliders and queries of the PhysicsWorld (contact events have their own file).
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace brasvel::test {
namespace {

using Keys = std::vector<uint64_t>;

Keys Sorted(Keys k) {
    std::sort(k.begin(), k.end());
    return k;
}

TEST_F(PhysicsTest, PointQueryFindsSolidsTriggersAndBodiesButNotDisabledOnes) {
    Box(1, {0, 0}, {2, 2});
    Box(2, {0.5f, 0}, {2, 2}, /*trigger=*/true);
    Ball(3, {5, 5}, 0, 0.5f);
    ColliderId off = Box(4, {-5, 0}, {2, 2});
    world.SetColliderEnabled(off, false);
    ColliderDesc line;
    line.shape = EdgeShape({{-1, 3}, {1, 3}});
    line.userKey = 5;
    world.CreateCollider(line);
    ColliderDesc turned;
    turned.shape = BoxShape({4, 0.2f}, {}, 90);  // tall and thin once turned
    turned.placement.position = {10, 0};
    turned.userKey = 6;
    world.CreateCollider(turned);

    EXPECT_EQ(Sorted(world.CollidersAt({0.2f, 0.5f})), (Keys{1, 2}));
    EXPECT_EQ(world.CollidersAt({1.3f, 0}), Keys{2});
    EXPECT_EQ(world.CollidersAt({5.3f, 5.3f}), Keys{3});
    EXPECT_TRUE(world.CollidersAt({5.4f, 5.4f}).empty());  // inside the box round it only
    EXPECT_TRUE(world.CollidersAt({-5, 0}).empty());
    EXPECT_TRUE(world.CollidersAt({0, 3}).empty());  // lines have no inside
    EXPECT_EQ(world.CollidersAt({10, 1.9f}), Keys{6});
    EXPECT_TRUE(world.CollidersAt({11.9f, 0}).empty());
    world.SetColliderEnabled(off, true);
    EXPECT_EQ(world.CollidersAt({-5, 0}), Keys{4});
}

TEST_F(PhysicsTest, PointQueryFollowsMovedCollidersAndBodies) {
    ColliderId mover = Box(1, {0, 0}, {1, 1}, true);
    BodyId ball = Ball(2, {0, 5}, 0);
    world.MoveCollider(mover, {{3, 0}, 0, {2, 2}});
    world.SetTransform(ball, {{-3, 0}, 0});
    world.Step(kStep);
    EXPECT_EQ(world.CollidersAt({3.9f, 0}), Keys{1});  // moved and scaled
    EXPECT_TRUE(world.CollidersAt({0, 0}).empty());
    EXPECT_EQ(world.CollidersAt({-3, 0}), Keys{2});
}

TEST_F(PhysicsTest, StaleIdsAreDeadAndDoNothing) {
    ColliderId first = Box(1, {0, 0}, {1, 1});
    world.DestroyCollider(first);
    ColliderId second = Box(2, {0, 0}, {1, 1});
    ASSERT_EQ(second.index, first.index);  // the slot is reused...
    EXPECT_NE(second, first);              // ...under a new generation
    EXPECT_FALSE(world.IsAlive(first));
    world.DestroyCollider(first);
    world.SetColliderEnabled(first, false);
    world.MoveCollider(first, {{5, 5}, 0, {1, 1}});
    world.SetColliderShape(first, CircleShape(3));
    EXPECT_EQ(world.CollidersAt({0, 0}), Keys{2});
    EXPECT_EQ(world.GetUserKey(first), 0u);
    EXPECT_EQ(ColliderId::FromPacked(second.Packed()), second);
    EXPECT_TRUE(ColliderId{}.IsNull());

    BodyId body = world.CreateBody({});
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsAlive(body));
    world.SetVelocity(body, {1, 1});
    world.DestroyBody(body);
    EXPECT_EQ(world.GetVelocity(body), (Vec2{}));
    ColliderDesc d;
    d.body = body;  // a dead body: the collider is made bodiless
    d.userKey = 3;
    d.placement.position = {7, 0};
    EXPECT_TRUE(world.GetColliderBody(world.CreateCollider(d)).IsNull());
    EXPECT_EQ(world.CollidersAt({7, 0}), Keys{3});
}

TEST_F(PhysicsTest, BodilessCollidersShareOneStaticBodyUntilTheyMove) {
    const int before = world.Box2D().GetBodyCount();
    std::vector<ColliderId> pieces;
    for (int i = 0; i < 100; ++i) pieces.push_back(Box(i + 1, {0.1f * float(i), 0}, {0.1f, 0.1f}));
    EXPECT_EQ(world.Box2D().GetBodyCount(), before);
    world.MoveCollider(pieces[0], {{0, 1}, 0, {1, 1}});
    world.MoveCollider(pieces[0], {{0, 2}, 0, {1, 1}});
    world.MoveCollider(pieces[1], {{0.1f, 0}, 0, {2, 2}});  // a new scale alone is no move
    EXPECT_EQ(world.Box2D().GetBodyCount(), before + 1);
    world.DestroyCollider(pieces[0]);
    EXPECT_EQ(world.Box2D().GetBodyCount(), before);
}

TEST_F(PhysicsTest, MovedColliderArrivesAtItsPlacementWithinOneStep) {
    ColliderId c = Box(1, {0, 0}, {0.5f, 0.5f});
    const ColliderPlacement targets[] = {
        {{0.1f, 0}, 10, {1, 1}},
        {{0.1f, 0}, 350, {1, 1}},  // the short way round, -20 degrees
        {{50, -20}, 355, {1, 1}},  // further than Box2D lets a body travel in one step
    };
    for (const ColliderPlacement& p : targets) {
        world.MoveCollider(c, p);
        world.Step(kStep);
        EXPECT_EQ(world.CollidersAt(p.position), Keys{1});
        // A point near a corner tells the angle: it lies inside only if the box turned.
        Vec2 corner = p.position + Rotate({0.24f, 0.24f}, p.angle);
        EXPECT_EQ(world.CollidersAt(corner), Keys{1}) << p.angle;
    }
    world.Step(kStep);  // no new move: it stays
    EXPECT_EQ(world.CollidersAt({50, -20}), Keys{1});
}

TEST_F(PhysicsTest, BodyStateRoundTripsInDegrees) {
    BodyDesc d;
    d.position = {1, 2};
    d.angle = 30;
    d.gravityScale = 0;
    BodyId body = world.CreateBody(d);
    Pose pose = world.GetTransform(body);
    EXPECT_FLOAT_EQ(pose.angle, 30);
    EXPECT_EQ(pose.position, (Vec2{1, 2}));
    world.SetAngularVelocity(body, 90);
    EXPECT_FLOAT_EQ(world.GetAngularVelocity(body), 90);
    world.SetTransform(body, {{-1, 0}, -45});
    EXPECT_FLOAT_EQ(world.GetTransform(body).angle, -45);
    world.SetAngularVelocity(body, 0);
    Steps(60);
    EXPECT_EQ(world.GetTransform(body).position, (Vec2{-1, 0}));  // gravity scale 0
}

TEST_F(PhysicsTest, GravityScaleSetsHowABodyFalls) {
    BodyId normal = Ball(1, {0, 0});
    BodyId heavy = Ball(2, {5, 0});
    BodyId upward = Ball(3, {10, 0});
    world.SetGravityScale(heavy, 1.5f);
    world.SetGravityScale(upward, -1);
    EXPECT_EQ(world.GetGravityScale(heavy), 1.5f);
    Steps(60);  // one second
    EXPECT_NEAR(world.GetVelocity(normal).y, -9.81f, 0.05f);
    EXPECT_NEAR(world.GetVelocity(heavy).y, -1.5f * 9.81f, 0.05f);
    EXPECT_NEAR(world.GetVelocity(upward).y, 9.81f, 0.05f);
}

TEST_F(PhysicsTest, BouncinessOfThePieceDecidesTheRebound) {
    // Two balls dropped on two pieces, one of them bouncy.
    ColliderId plain = Box(10, {0, 0}, {2, 0.1f});
    ColliderId bouncy = Box(11, {5, 0}, {2, 0.1f});
    world.SetColliderMaterial(bouncy, {0.4f, 0.8f});
    world.SetColliderMaterial(plain, {0.4f, 0});
    BodyId a = Ball(1, {0, 2});
    BodyId b = Ball(2, {5, 2});
    float bestA = -1e9f, bestB = -1e9f;
    for (int i = 0; i < 90; ++i) {
        world.Step(kStep);
        bestA = std::max(bestA, world.GetVelocity(a).y);
        bestB = std::max(bestB, world.GetVelocity(b).y);
    }
    EXPECT_LT(bestA, 0.5f);
    EXPECT_GT(bestB, 3.0f);  // about 0.8 of the 5.6 m/s impact
}

int FixtureCount(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

TEST_F(PhysicsTest, RemovedStaticCollidersLeaveBox2DTogetherYetAreGoneAtOnce) {
    Box(1, {3, 0}, {1, 1});
    ColliderId area = Box(2, {0, 0}, {1, 1}, /*trigger=*/true);
    ColliderId floor = Box(3, {0, -2}, {4, 0.2f});
    Ball(4, {0, 0}, 0);  // inside the area
    ASSERT_EQ(Count(Steps(1), ContactKind::TriggerEnter, 2, 4), 1);
    const int fixtures = FixtureCount(world.Box2D());

    // The leave comes with the removal; no query finds the removed ones, though their Box2D
    // fixtures wait for the pass.
    const std::vector<ContactEvent> leaves = world.DestroyCollider(area);
    EXPECT_EQ(Count(leaves, ContactKind::TriggerLeave, 2, 4), 1);
    world.DestroyCollider(floor);
    EXPECT_EQ(world.CollidersAt({0, 0}), Keys{4});
    EXPECT_EQ(world.CollidersAt({3, 0}), Keys{1});
    EXPECT_TRUE(world.CollidersAt({1.5f, -2}).empty());
    EXPECT_EQ(FixtureCount(world.Box2D()), fixtures);
    world.FinishRemovals();
    EXPECT_EQ(FixtureCount(world.Box2D()), fixtures - 2);

    // A slot is reused only once its old fixture is gone: the new collider's contacts are its own.
    world.DestroyCollider(Box(5, {9, 0}, {1, 1}));
    ColliderId fresh = Box(6, {0, 0}, {1, 1}, /*trigger=*/true);
    EXPECT_EQ(FixtureCount(world.Box2D()), fixtures - 1);  // 5 went before 6 was made
    EXPECT_TRUE(world.IsAlive(fresh));
    const std::vector<ContactEvent> events = Steps(2);
    EXPECT_EQ(Count(events, ContactKind::TriggerEnter, 6, 4), 1);
    EXPECT_EQ(CountNaming(events, 2) + CountNaming(events, 3) + CountNaming(events, 5), 0);
}

// Box2D gets the same calls in the same order whether the pass runs at once after each
// removal or later: a ball rolling over a line whose pieces go one by one moves the same.
TEST_F(PhysicsTest, RemovingInOnePassMovesNothingDifferently) {
    auto roll = [](bool passAfterEach) {
        Logger quiet;
        quiet.SetEchoToStderr(false);
        PhysicsWorld w(quiet);
        std::vector<ColliderId> pieces;
        for (int i = 0; i < 60; ++i) {
            ColliderDesc d;
            d.shape = BoxShape({0.1f, 0.1f}, {}, float(i % 7) - 3);
            d.placement.position = {0.1f * float(i) - 3, -0.02f * float(i)};
            d.userKey = uint64_t(i + 1);
            pieces.push_back(w.CreateCollider(d));
        }
        BodyDesc b;
        b.position = {-2.9f, 0.5f};
        BodyId ball = w.CreateBody(b);
        ColliderDesc c;
        c.shape = CircleShape(0.2f);
        c.body = ball;
        c.userKey = 100;
        w.CreateCollider(c);
        std::vector<Pose> path;
        for (int step = 0; step < 120; ++step) {
            if (step >= 40 && step % 4 == 0) {
                w.DestroyCollider(pieces.back());
                pieces.pop_back();
                if (step % 8 == 0) w.SetVelocity(ball, w.GetVelocity(ball));
                if (passAfterEach) w.FinishRemovals();
            }
            w.Step(kStep);
            path.push_back(w.GetTransform(ball));
        }
        return path;
    };
    const std::vector<Pose> later = roll(false), atOnce = roll(true);
    ASSERT_EQ(later.size(), atOnce.size());
    for (size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i].position, atOnce[i].position) << "step " << i;
        EXPECT_EQ(later[i].angle, atOnce[i].angle) << "step " << i;
    }
}

// A step with no body awake only pairs new fixtures instead of running Box2D's whole step. A
// ball asleep on a floor while pieces and an area are made at its side (inside its fat box but
// clear of the ball, so they do not wake it), then pushed through them, must move and report
// exactly as in a world where a moving kinematic body without colliders keeps every step whole.
TEST_F(PhysicsTest, AStepWithNothingAwakeChangesNothingButThePairs) {
    struct Run {
        std::vector<Pose> path;
        std::vector<ContactEvent> events;
        bool sleptThroughTheBuilding = false;
        float moverTravel = 0;
    };
    auto run = [](bool keepAStepFull) {
        Logger quiet;
        quiet.SetEchoToStderr(false);
        PhysicsWorld w(quiet);
        auto box = [&](uint64_t key, Vec2 at, Vec2 size, bool trigger = false) {
            ColliderDesc d;
            d.shape = BoxShape{size};
            d.placement.position = at;
            d.userKey = key;
            d.isTrigger = trigger;
            w.CreateCollider(d);
        };
        box(1, {0, -1}, {20, 0.2f});  // floor, top at -0.9
        BodyId mover;
        if (keepAStepFull) {
            BodyDesc m;
            m.kind = BodyKind::Kinematic;
            m.position = {0, 50};
            mover = w.CreateBody(m);
            w.SetVelocity(mover, {1, 0});
        }
        BodyDesc b;
        b.position = {0, -0.64f};
        const BodyId ball = w.CreateBody(b);
        ColliderDesc c;
        c.shape = CircleShape(0.25f);
        c.body = ball;
        c.userKey = 100;
        w.CreateCollider(c);
        auto ballAwake = [&] {
            for (const b2Body* body = w.Box2D().GetBodyList(); body; body = body->GetNext())
                if (body->GetType() == b2_dynamicBody) return body->IsAwake();
            return false;
        };
        Run r;
        for (int step = 0; step < 300; ++step) {
            if (step >= 120 && step < 160 && step % 4 == 0) {
                // Low bumps on the floor, the first 0.05 clear of the ball's right side.
                const float x = 0.3f + 0.12f * float((step - 120) / 4);
                box(uint64_t(step), {x, -0.88f}, {0.06f, 0.04f});
            }
            if (step == 170) box(200, {0.9f, -0.6f}, {0.2f, 0.4f}, /*trigger=*/true);
            if (step == 110) r.sleptThroughTheBuilding = !ballAwake();
            if (step == 199) r.sleptThroughTheBuilding = r.sleptThroughTheBuilding && !ballAwake();
            if (step == 200) w.ApplyImpulse(ball, {0.6f, 0});
            const std::vector<ContactEvent>& events = w.Step(kStep);
            r.events.insert(r.events.end(), events.begin(), events.end());
            r.path.push_back(w.GetTransform(ball));
        }
        r.moverTravel = w.GetTransform(mover).position.x;
        return r;
    };
    const Run pairedOnly = run(false), full = run(true);
    EXPECT_TRUE(pairedOnly.sleptThroughTheBuilding);
    EXPECT_TRUE(full.sleptThroughTheBuilding);
    // A kinematic body on its way is awake: it travels in every step, the ball asleep or not.
    EXPECT_NEAR(full.moverTravel, 300 * kStep, 1e-3f);
    // The push carries the ball over the bumps and into the area.
    EXPECT_GT(pairedOnly.path.back().position.x, 1.0f);
    EXPECT_GE(Count(pairedOnly.events, ContactKind::CollisionBegin, 100, 120), 1);
    EXPECT_EQ(Count(pairedOnly.events, ContactKind::TriggerEnter, 100, 200), 1);
    ASSERT_EQ(pairedOnly.path.size(), full.path.size());
    for (size_t i = 0; i < full.path.size(); ++i) {
        ASSERT_EQ(pairedOnly.path[i].position, full.path[i].position) << "step " << i;
        ASSERT_EQ(pairedOnly.path[i].angle, full.path[i].angle) << "step " << i;
    }
    ASSERT_EQ(pairedOnly.events.size(), full.events.size());
    for (size_t i = 0; i < full.events.size(); ++i) {
        EXPECT_EQ(pairedOnly.events[i].kind, full.events[i].kind) << "event " << i;
        EXPECT_EQ(pairedOnly.events[i].keyA, full.events[i].keyA) << "event " << i;
        EXPECT_EQ(pairedOnly.events[i].keyB, full.events[i].keyB) << "event " << i;
    }
}

TEST_F(PhysicsTest, TriggersAddNoMassToTheirBody) {
    BodyDesc d;
    d.gravityScale = 0;
    BodyId small = world.CreateBody(d);
    ColliderDesc core;
    core.shape = CircleShape(0.25f);
    core.body = small;
    world.CreateCollider(core);
    ColliderDesc area = core;
    area.shape = CircleShape(3);  // a large magnet area around the body
    area.isTrigger = true;
    world.CreateCollider(area);
    world.ApplyImpulse(small, {1, 0});
    // Mass of the core alone: density 1 times pi r^2.
    EXPECT_NEAR(world.GetVelocity(small).x, 1 / (kPi * 0.25f * 0.25f), 0.01f);
}

}  // namespace
}  // namespace brasvel::test
