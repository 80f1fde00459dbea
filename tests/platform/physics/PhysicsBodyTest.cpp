// Bodies through their component: gravity scale, the global time scale, velocities, moves by
// behaviours, scene settings, and a World without a physics system.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsSystemTestSupport.h"

namespace brasvel::test {
namespace {

TEST_F(PhysicsSystemTest, GravityScaleZeroHoldsABodyUntilItIsTurnedOn) {
    EntityRef held = Ball("Held", {0, 0}, 0);
    EntityRef falling = Ball("Falling", {5, 0});
    Steps(30);
    EXPECT_EQ(held->Position().y, 0);
    EXPECT_LT(falling->Position().y, -1);
    Rigidbody2D& body = *held->Get<Rigidbody2D>();
    body.SetGravityScale(1);
    EXPECT_EQ(body.GetGravityScale(), 1);
    Steps(30);
    EXPECT_LT(held->Position().y, -1);
}

TEST_F(PhysicsSystemTest, TimeScaleZeroRunsNoStepsAndMovesNothing) {
    EntityRef ball = Ball("Ball", {0, 0});
    auto& recorder = ball->Add<HookRecorder>();
    Steps(5);
    const int stepsBefore = recorder.physicsSteps;
    const Vec3 where = ball->Position();
    world->SetTimeScale(0);
    Steps(30);
    EXPECT_EQ(recorder.physicsSteps, stepsBefore);
    EXPECT_EQ(ball->Position(), where);
    world->SetTimeScale(1);
    Steps(1);
    EXPECT_LT(ball->Position().y, where.y);
}

TEST_F(PhysicsSystemTest, VelocityImpulseAndRotationReachTheEntity) {
    EntityRef ball = Ball("Ball", {0, 0}, 0);
    Rigidbody2D& body = *ball->Get<Rigidbody2D>();
    body.SetVelocity({2, 0});
    body.SetAngularVelocity(90);
    Steps(50);  // one second
    EXPECT_NEAR(ball->Position().x, 2, 0.01f);
    EXPECT_NEAR(ball->Rotation().z, 90 * 0.95f, 5);  // angular damping 0.05
    EXPECT_NEAR(body.GetVelocity().x, 2, 1e-4f);
    body.AddImpulse({0, 1});
    EXPECT_GT(body.GetVelocity().y, 0);
}

TEST_F(PhysicsSystemTest, EntityMovedByABehaviourTakesItsBodyAlong) {
    EntityRef ball = Ball("Ball", {0, 0}, 0);
    Steps(2);
    ball->SetPosition(Vec2{5, 3});
    Steps(1);
    EXPECT_EQ(ball->Position().XY(), (Vec2{5, 3}));
    Box("Ground", {5, 2}, {2, 0.2f});
    ball->Get<Rigidbody2D>()->SetGravityScale(1);
    Steps(60);
    EXPECT_EQ(Count("Ball.OnCollisionBegin Ground/BoxCollider2D"), 1);
}

TEST_F(PhysicsSystemTest, SceneSettingsOfBodiesAndCollidersAreRead) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "Ball", "position": [0, 3], "components": [
            {"type": "Rigidbody2D", "GravityScale": 0, "FixedRotation": true, "Type": 0},
            {"type": "CircleCollider2D", "Radius": 0.5, "Material": "Bouncy"},
            {"type": "ContactLog"}]},
        {"name": "Zone", "components": [
            {"type": "BoxCollider2D", "Size": [3, 1], "Offset": [0, 1], "IsTrigger": true}]},
        {"name": "Ground", "position": [0, -2], "components": [
            {"type": "EdgeCollider2D", "Points": [[-3, 0], [3, 0]]}]},
        {"name": "Wedge", "position": [10, 0], "components": [
            {"type": "PolygonCollider2D", "Points": [[0, 0], [1, 0], [0, 1]]}]}]})");
    ASSERT_TRUE(world->Director().LoadSceneNow(0)) << ::testing::PrintToString(Lines());
    EntityRef ball = world->Find("Ball");
    EXPECT_EQ(ball->Get<Rigidbody2D>()->GetGravityScale(), 0);
    Steps(10);
    EXPECT_EQ(ball->Position().y, 3);
    // The zone's offset puts it from y 0.5 to 1.5; the ball's radius reaches it from 2.
    ball->Get<Rigidbody2D>()->SetGravityScale(1);
    int steps = 0;
    while (Count("Ball.OnCollisionBegin Ground/EdgeCollider2D") == 0 && ++steps < 100) Steps(1);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Zone/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Zone/BoxCollider2D"), 1);
    // The bouncy material throws it back up, most of the way.
    float highest = -10;
    for (int i = 0; i < 50; ++i, Steps(1)) highest = std::max(highest, ball->Position().y);
    EXPECT_GT(highest, 1.5f);
    EXPECT_EQ(physics->Physics().CollidersAt({10.2f, 0.2f}).size(), 1u);
}

TEST_F(PhysicsSystemTest, UnknownMaterialNameIsLoggedAndUsesTheDefaults) {
    EntityRef box = Box("Box", {0, 0}, {1, 1});
    box->Get<BoxCollider2D>()->SetMaterial({"NoSuchMaterial"});
    EXPECT_FALSE(Lines().empty());
    EXPECT_EQ(physics->Physics().CollidersAt({0, 0}).size(), 1u);
}

// Unit tests of other code run without a physics system: components keep their values.
class NoPhysicsSystemTest : public WorldFixture {};

TEST_F(NoPhysicsSystemTest, BodiesAndCollidersKeepTheirValuesAndDoNothing) {
    RegisterEngineTypes(types);
    MakeWorld();
    EntityRef e = world->CreateEntity("E");
    auto& box = e->Add<BoxCollider2D>();
    box.SetSize({2, 3});
    box.SetTrigger(true);
    box.SetMaterial({"Bouncy"});
    auto& body = e->Add<Rigidbody2D>();
    body.SetVelocity({1, 2});
    body.SetGravityScale(0.5f);
    body.SetAngularVelocity(30);
    body.AddImpulse({5, 5});
    Frames(3);
    EXPECT_EQ(box.Size, (Vec2{2, 3}));
    EXPECT_TRUE(box.IsTrigger);
    EXPECT_EQ(box.AttachedBody(), &body);
    EXPECT_EQ(body.GetVelocity(), (Vec2{1, 2}));
    EXPECT_EQ(body.GetGravityScale(), 0.5f);
    EXPECT_EQ(body.GetAngularVelocity(), 30);
    EXPECT_EQ(e->Position(), (Vec3{}));
}

}  // namespace
}  // namespace brasvel::test
