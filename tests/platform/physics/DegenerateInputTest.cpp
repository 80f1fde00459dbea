// Degenerate shapes and values must never reach Box2D, whose asserts would abort the whole
// test process: surviving each case is the main assertion, plus the status it reports.
#include <cmath>
#include <limits>

#include "platform/physics/ShapeGuard.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace brasvel::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ShapeCase {
    const char* name;
    ColliderShape shape;
    ColliderPlacement placement;
    ShapeStatus expected;
};

std::vector<Vec2> RegularPolygon(int n, float radius) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) pts.push_back(Rotate({radius, 0}, 360.0f * float(i) / float(n)));
    return pts;
}

const ColliderPlacement kHere{};

const ShapeCase kShapeCases[] = {
    {"fine box", BoxShape({1, 0.1f}), kHere, ShapeStatus::Ok},
    {"zero box", BoxShape({0, 0}), kHere, ShapeStatus::Clamped},
    {"zero-width box", BoxShape({0, 1}), kHere, ShapeStatus::Clamped},
    {"tiny box", BoxShape({1e-7f, 1e-7f}), kHere, ShapeStatus::Clamped},
    {"negative box", BoxShape({-1, 1}), kHere, ShapeStatus::Clamped},
    {"NaN box", BoxShape({kNaN, 1}), kHere, ShapeStatus::Rejected},
    {"infinite box", BoxShape({kInf, 1}), kHere, ShapeStatus::Rejected},
    {"huge box", BoxShape({1e30f, 1}), kHere, ShapeStatus::Rejected},
    {"box with NaN angle", BoxShape({1, 1}, {}, kNaN), kHere, ShapeStatus::Rejected},
    {"box scaled flat", BoxShape({1, 1}), {{}, 0, {0, 1}}, ShapeStatus::Clamped},
    {"turned box scaled flat", BoxShape({1, 1}, {}, 30), {{}, 0, {0, 1}}, ShapeStatus::Rejected},
    {"turned box sheared", BoxShape({1, 1}, {}, 30), {{}, 10, {2, 1}}, ShapeStatus::Ok},
    {"mirrored box", BoxShape({1, 2}, {0.5f, 0}, 20), {{}, 45, {-1, 1}}, ShapeStatus::Ok},
    {"fine circle", CircleShape(0.5f), kHere, ShapeStatus::Ok},
    {"zero circle", CircleShape(0), kHere, ShapeStatus::Clamped},
    {"negative circle", CircleShape(-1), kHere, ShapeStatus::Clamped},
    {"NaN circle", CircleShape(kNaN), kHere, ShapeStatus::Rejected},
    {"circle scaled to zero", CircleShape(1), {{}, 0, {0, 0}}, ShapeStatus::Clamped},
    {"fine edge", EdgeShape({{0, 0}, {1, 0}}), kHere, ShapeStatus::Ok},
    {"edge of equal points", EdgeShape({{1, 1}, {1, 1}}), kHere, ShapeStatus::Rejected},
    {"edge shorter than slop", EdgeShape({{0, 0}, {0.004f, 0}}), kHere, ShapeStatus::Rejected},
    {"edge of one point", EdgeShape({{0, 0}}), kHere, ShapeStatus::Rejected},
    {"edge with a repeated point", EdgeShape({{0, 0}, {1, 0}, {1, 0}, {2, 1}}), kHere,
     ShapeStatus::Clamped},
    {"edge with NaN point", EdgeShape({{0, 0}, {kNaN, 0}}), kHere, ShapeStatus::Rejected},
    {"fine triangle", PolygonShape({{0, 0}, {1, 0}, {0, 1}}), kHere, ShapeStatus::Ok},
    {"polygon of 8", PolygonShape(RegularPolygon(8, 1)), kHere, ShapeStatus::Ok},
    {"polygon of 9", PolygonShape(RegularPolygon(9, 1)), kHere, ShapeStatus::Rejected},
    {"polygon of 2", PolygonShape({{0, 0}, {1, 0}}), kHere, ShapeStatus::Rejected},
    {"collinear polygon", PolygonShape({{0, 0}, {1, 0}, {2, 0}}), kHere, ShapeStatus::Rejected},
    {"nearly collinear polygon", PolygonShape({{0, 0}, {1, 0}, {2, 1e-6f}}), kHere,
     ShapeStatus::Rejected},
    {"polygon points too close", PolygonShape({{0, 0}, {0.001f, 0}, {0, 0.001f}}), kHere,
     ShapeStatus::Rejected},
    {"polygon with welded duplicate", PolygonShape({{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}}), kHere,
     ShapeStatus::Ok},
    {"polygon scaled flat",
     PolygonShape({{0, 0}, {1, 0}, {0, 1}}),
     {{}, 0, {1, 0}},
     ShapeStatus::Rejected},
    {"NaN position", BoxShape({1, 1}), {{kNaN, 0}, 0, {1, 1}}, ShapeStatus::Rejected},
    {"far position", BoxShape({1, 1}), {{1e30f, 0}, 0, {1, 1}}, ShapeStatus::Rejected},
    {"infinite angle", BoxShape({1, 1}), {{}, kInf, {1, 1}}, ShapeStatus::Rejected},
    {"NaN scale", CircleShape(1), {{}, 0, {kNaN, 1}}, ShapeStatus::Rejected},
};

class DegenerateShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DegenerateShapeTest, NeverAbortsAndReportsItsStatus) {
    const ShapeCase& c = GetParam();
    // On the shared static body, on a dynamic body (where Box2D computes mass, and asserts
    // on zero area), then again through every operation that re-creates the fixture.
    BodyDesc bd;
    bd.position = {0, 5};
    BodyId body = world.CreateBody(bd);
    for (BodyId owner : {BodyId{}, body}) {
        SCOPED_TRACE(owner.IsNull() ? "bodiless" : "on a body");
        ColliderDesc d;
        d.shape = c.shape;
        d.placement = c.placement;
        d.body = owner;
        d.userKey = 7;
        ColliderId id = world.CreateCollider(d);
        ASSERT_TRUE(world.IsAlive(id));
        EXPECT_EQ(world.GetShapeStatus(id), c.expected);
        Steps(5);
        world.SetColliderShape(id, c.shape);
        world.SetColliderEnabled(id, false);
        world.SetColliderEnabled(id, true);
        EXPECT_EQ(world.GetShapeStatus(id), c.expected);
        Steps(5);
        if (c.expected == ShapeStatus::Rejected) {
            EXPECT_TRUE(world.CollidersAt({0, 0}).empty());
            EXPECT_TRUE(world.CollidersAt({0, 5}).empty());
        }
        world.DestroyCollider(id);
    }
    // A problem is logged once, not on every re-creation.
    if (c.expected == ShapeStatus::Ok) {
        EXPECT_TRUE(log.Captured().empty());
    } else {
        EXPECT_FALSE(log.Captured().empty());
        EXPECT_LE(log.Captured().size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DegenerateShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(PhysicsTest, RejectedColliderComesAliveWhenItsShapeBecomesValid) {
    ColliderDesc d;
    d.shape = PolygonShape({{0, 0}, {1, 0}, {2, 0}});
    d.userKey = 3;
    ColliderId id = world.CreateCollider(d);
    ASSERT_EQ(world.GetShapeStatus(id), ShapeStatus::Rejected);
    world.SetColliderShape(id, BoxShape({2, 2}));
    EXPECT_EQ(world.GetShapeStatus(id), ShapeStatus::Ok);
    EXPECT_EQ(world.CollidersAt({0.5f, 0.5f}), std::vector<uint64_t>{3});

    ColliderDesc lost;
    lost.placement.position = {kNaN, 0};
    lost.userKey = 4;
    ColliderId nowhere = world.CreateCollider(lost);
    EXPECT_EQ(world.GetShapeStatus(nowhere), ShapeStatus::Rejected);
    world.MoveCollider(nowhere, {{10, 0}, 0, {1, 1}});  // its first usable placement
    EXPECT_EQ(world.GetShapeStatus(nowhere), ShapeStatus::Ok);
    EXPECT_EQ(world.CollidersAt({10, 0}), std::vector<uint64_t>{4});
}

TEST_F(PhysicsTest, BadBodyValuesAreIgnoredAndNothingTurnsNaN) {
    BodyDesc bad;
    bad.position = {kNaN, kInf};
    bad.angle = kNaN;
    bad.gravityScale = kNaN;
    bad.linearDamping = -1;
    BodyId body = world.CreateBody(bad);
    ASSERT_TRUE(world.IsAlive(body));
    EXPECT_EQ(world.GetTransform(body), (Pose{{0, 0}, 0}));
    EXPECT_EQ(world.GetGravityScale(body), 1.0f);

    ColliderId c;
    BodyId ball = Ball(1, {0, 1}, 1, 0.25f, &c);
    Box(2, {0, 0}, {4, 0.1f});  // the ball lands on it and touches it
    world.SetVelocity(ball, {1, 0});
    world.SetVelocity(ball, {kNaN, 0});
    world.SetVelocity(ball, {0, 1e30f});
    EXPECT_EQ(world.GetVelocity(ball), (Vec2{1, 0}));
    world.SetAngularVelocity(ball, kInf);
    world.SetGravityScale(ball, kNaN);
    world.SetTransform(ball, {{kNaN, 0}, 0});
    world.SetTransform(ball, {{0, 1}, kInf});
    world.ApplyImpulse(ball, {kNaN, kNaN});
    world.MoveCollider(c, {{kInf, 0}, 0, {1, 1}});
    EXPECT_TRUE(world.Step(kNaN).empty());
    EXPECT_TRUE(world.Step(-1).empty());
    EXPECT_TRUE(world.Step(kInf).empty());
    EXPECT_TRUE(world.Step(1e-9f).empty());
    Steps(120);
    Pose pose = world.GetTransform(ball);
    EXPECT_TRUE(IsFinite(pose.position) && std::isfinite(pose.angle));
    EXPECT_TRUE(IsFinite(world.GetVelocity(ball)));
    EXPECT_TRUE(world.CollidersAt({kNaN, 0}).empty());
    EXPECT_GE(log.Captured().size(), 10u);  // one line per ignored value
}

TEST_F(PhysicsTest, BadMaterialAndDensityFallBackToDefaults) {
    ColliderDesc d;
    d.material = {kNaN, -2};
    d.density = -1;
    BodyDesc bd;
    d.body = world.CreateBody(bd);
    ColliderId id = world.CreateCollider(d);
    EXPECT_EQ(world.GetShapeStatus(id), ShapeStatus::Ok);
    world.SetColliderMaterial(id, {-1, kInf});
    Steps(10);
    EXPECT_TRUE(IsFinite(world.GetTransform(d.body).position));
    EXPECT_EQ(log.Captured().size(), 3u);
}

// ShapeGuard's polygon rules, checked directly: the hull count must match what Box2D builds.
TEST(ShapeGuardTest, PolygonHullFollowsBox2DRules) {
    struct Case {
        std::vector<Vec2> points;
        int hull;  // 0: rejected
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, 3},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, 4},  // inner point dropped
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 3},                // middle of an edge dropped
        {{{0, 0}, {1, 0}, {1, 0.002f}, {0, 1}}, 3},           // welded
        {{{0, 0}, {1, 0}, {1, 0.003f}, {0, 1}}, 4},           // just apart
        {{{0, 0}, {0, 0}, {0, 0}}, 0},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        {{{0, 0}, {0.004f, 0}, {0, 0.004f}}, 0},  // area below the minimum
        {{{0, 0}, {1, 0}, {0, 1}, {1e30f, 0}}, 0},
    };
    for (const Case& c : cases) {
        Guarded<int> r = ShapeGuard::Polygon(c.points);
        EXPECT_EQ(r.Rejected() ? 0 : r.value, c.hull) << "first point count " << c.points.size();
        EXPECT_EQ(r.problem.empty(), !r.Rejected());
    }
}

}  // namespace
}  // namespace brasvel::test
