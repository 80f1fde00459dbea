// Contact hooks through real entities: who is told, with which collider, how often, and that
// hooks which destroy, disable, throw or add bodies leave the rest of the dispatch sound.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tests/TestNames.h"
#include "tests/platform/physics/PhysicsSystemTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::IsEmpty;

TEST_F(PhysicsSystemTest, BallThroughTriggerTellsBothSidesEnterEveryStepStayAndOneLeave) {
    Ball("Ball", {0, 2});
    Box("Zone", {0, 0}, {4, 1}, /*trigger=*/true);
    int enteredAt = -1, leftAt = -1;
    for (int step = 0; step < 120; ++step) {
        const size_t before = log.Captured().size();
        Steps(1);
        std::vector<std::string> lines(log.Captured().begin() + long(before), log.Captured().end());
        auto has = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
        if (has("Ball.OnTriggerEnter Zone/BoxCollider2D")) enteredAt = step;
        if (has("Ball.OnTriggerLeave Zone/BoxCollider2D")) leftAt = step;
        const bool inside = enteredAt >= 0 && step > enteredAt && leftAt < 0;
        // Each side is given the other side's collider, once per step.
        EXPECT_EQ(has("Ball.OnTriggerStay Zone/BoxCollider2D"), inside ? 1 : 0) << step;
        EXPECT_EQ(has("Zone.OnTriggerStay Ball/CircleCollider2D"), inside ? 1 : 0) << step;
    }
    EXPECT_EQ(Count("Ball.OnTriggerEnter Zone/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Zone.OnTriggerEnter Ball/CircleCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Zone/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Zone.OnTriggerLeave Ball/CircleCollider2D"), 1);
    EXPECT_GT(leftAt, enteredAt + 1);
    EXPECT_EQ(CountPrefix("Ball.OnCollisionBegin"), 0);
}

TEST_F(PhysicsSystemTest, TwoBodilessCollidersAreSilentEvenWhenOneIsMovedThroughTheOther) {
    Box("Zone", {0, 0}, {2, 2}, true);
    EntityRef wall = Box("Wall", {-4, 0}, {1, 1});
    for (int i = 0; i < 80; ++i) {
        wall->SetPosition(Vec2{-4 + 0.1f * float(i), 0});
        Steps(1);
    }
    EXPECT_THAT(Lines("Zone."), IsEmpty());
    EXPECT_THAT(Lines("Wall."), IsEmpty());
}

// Where a child piece of a placed, turned and scaled line entity ends up: a ball dropped over
// it lands on it, one dropped beside it falls past.
struct DropCase {
    float x;
    bool lands;
};
class BallOntoChildPiece : public PhysicsSystemTest,
                           public ::testing::WithParamInterface<DropCase> {};

TEST_P(BallOntoChildPiece, CollisionBeginsOnBothSidesOnlyOverThePiece) {
    EntityRef line = world->CreateEntity("Line");
    line->SetPosition(Vec2{1, -1});
    line->SetLocalScale({2, 2, 1});
    line->SetRotation(Vec3{0, 0, 90});
    // Local (0, -0.5) of the line: 1 to the right of it in the world; 1 x 0.1 turns into a
    // 2 x 0.2 piece lying flat.
    EntityRef piece = Make("Piece", {}, line);
    piece->SetLocalPosition({0, -0.5f, 0});
    piece->SetLocalRotation({0, 0, -90});
    piece->Add<BoxCollider2D>().SetSize({1, 0.1f});
    EntityRef ball = Ball("Ball", {GetParam().x, 1});
    Steps(90);
    const int begins = GetParam().lands ? 1 : 0;
    EXPECT_EQ(Count("Ball.OnCollisionBegin Piece/BoxCollider2D"), begins);
    EXPECT_EQ(Count("Piece.OnCollisionBegin Ball/CircleCollider2D"), begins);
    if (GetParam().lands)
        EXPECT_NEAR(ball->Position().y, -1 + 0.1f + 0.25f, 0.02f);
    else
        EXPECT_LT(ball->Position().y, -2);
}
INSTANTIATE_TEST_SUITE_P(Drops, BallOntoChildPiece,
                         ::testing::Values(DropCase{2, true}, DropCase{1.2f, true},
                                           DropCase{-0.5f, false}, DropCase{3.5f, false}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             std::ostringstream x;
                             x << info.param.x;
                             return "AtX" + NamePart(x.str());
                         });

TEST_F(PhysicsSystemTest, DestroyingTheLineInsideAHookIsSafeAndEndsItsContacts) {
    // Three touching pieces under the ball: it lands on two of them in the same step.
    EntityRef line = world->CreateEntity("Line");
    for (int i = 0; i < 3; ++i) {
        EntityRef piece = Box("Piece" + std::to_string(i), {-0.2f + 0.2f * float(i), 0},
                              {0.2f, 0.1f}, false, line);
        piece->Get<ContactLog>()->action = [](ContactLog& self, const std::string&, Collider&) {
            self.GetWorld().Destroy(self.GetEntity().Parent());
        };
    }
    EntityRef ball = Ball("Ball", {-0.1f, 1});
    Steps(120);
    EXPECT_FALSE(line);
    // The first contact reached both sides; the other piece touched in that step was
    // already on its way out, so neither side heard of that one.
    EXPECT_EQ(CountPrefix("Ball.OnCollisionBegin Piece"), 1);
    EXPECT_EQ(CountPrefix("Piece"), 1);
    EXPECT_LT(ball->Position().y, -2) << "the pieces went with the line";
}

TEST_F(PhysicsSystemTest, EntityDestroyedInAHookGetsNoFurtherContactsAndItsPartnerOneLeave) {
    Box("Coin", {0, 0}, {1, 1}, true)->Get<ContactLog>()->action =
        [](ContactLog& self, const std::string& hook, Collider& other) {
            if (hook == "OnTriggerEnter") {
                self.GetWorld().Log().Write("destroy");
                self.GetWorld().Destroy(other.GetEntity().Ref());
            }
        };
    Box("OtherCoin", {0, 0.2f}, {1, 1}, true);
    EntityRef ball = Ball("Ball", {0, 1.5f});
    Steps(60);
    EXPECT_FALSE(ball);
    const auto all = Lines();
    auto destroyed = std::find(all.begin(), all.end(), "destroy");
    ASSERT_NE(destroyed, all.end());
    for (auto it = destroyed; it != all.end(); ++it)
        EXPECT_EQ(it->rfind("Ball.", 0), std::string::npos) << *it;
    EXPECT_EQ(CountPrefix("Coin.OnTriggerStay"), 0);
    EXPECT_EQ(Count("Coin.OnTriggerLeave Ball/CircleCollider2D"), 1);
    // The other coin was entered before the ball went, so it is told the overlap ended.
    EXPECT_EQ(Count("OtherCoin.OnTriggerEnter Ball/CircleCollider2D"),
              Count("OtherCoin.OnTriggerLeave Ball/CircleCollider2D"));
}

TEST_F(PhysicsSystemTest, ThrowingHookIsLoggedAndTheOtherSideIsStillTold) {
    Box("Zone", {0, 0}, {4, 1}, true)->Get<ContactLog>()->action =
        [](ContactLog&, const std::string&, Collider&) { throw std::runtime_error("boom"); };
    Ball("Ball", {0, 0}, 0);
    Steps(3);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Zone/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerStay Zone/BoxCollider2D"), 2);
    EXPECT_EQ(Count("ContactLog.OnTriggerEnter failed on 'Zone': boom"), 1);
}

TEST_F(PhysicsSystemTest, DisablingAColliderEndsItsOverlapOnceAndEnablingBeginsANewOne) {
    EntityRef zone = Box("Zone", {0, 0}, {4, 1}, true);
    Ball("Ball", {0, 0}, 0);
    Steps(3);
    zone->Get<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Zone/BoxCollider2D"), 1);
    Steps(3);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Zone/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerStay Zone/BoxCollider2D"), 2);
    zone->Get<BoxCollider2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Zone/BoxCollider2D"), 2);
}

TEST_F(PhysicsSystemTest, DeactivatedEntityGetsNoLeaveButItsPartnerDoes) {
    EntityRef zone = Box("Zone", {0, 0}, {4, 1}, true);
    Ball("Ball", {0, 0}, 0);
    Steps(2);
    zone->SetActive(false);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Zone/BoxCollider2D"), 1);
    EXPECT_EQ(CountPrefix("Zone.OnTriggerLeave"), 0);
}

TEST_F(PhysicsSystemTest, BodyAddedAtRunTimeTakesTheExistingColliderAlong) {
    Box("Ground", {0, -2}, {4, 0.2f});
    Box("Star", {0, 0}, {1, 1}, true);
    EntityRef character = Make("Character", {0, 0});
    character->Add<CircleCollider2D>().SetRadius(0.25f);
    Steps(30);
    // Bodiless: it hangs still and touches nothing, though it overlaps the star.
    EXPECT_EQ(character->Position().y, 0);
    EXPECT_THAT(Lines("Character."), IsEmpty());

    character->Add<Rigidbody2D>();
    Steps(1);
    EXPECT_EQ(Count("Character.OnTriggerEnter Star/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Star.OnTriggerEnter Character/CircleCollider2D"), 1);
    Steps(60);
    EXPECT_EQ(Count("Character.OnCollisionBegin Ground/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Ground.OnCollisionBegin Character/CircleCollider2D"), 1);
    EXPECT_NEAR(character->Position().y, -2 + 0.1f + 0.25f, 0.02f);
}

TEST_F(PhysicsSystemTest, ColliderOnAChildOfABodyMovesWithIt) {
    Box("Ground", {0, -2}, {4, 0.2f});
    EntityRef body = world->CreateEntity("Body");
    body->Add<Rigidbody2D>();
    EntityRef foot = Make("Foot", {0.5f, -0.5f}, body);
    foot->Add<BoxCollider2D>().SetSize({0.2f, 0.2f});
    Steps(90);
    EXPECT_EQ(Count("Foot.OnCollisionBegin Ground/BoxCollider2D"), 1);
    EXPECT_NEAR(foot->Position().y, -2 + 0.1f + 0.1f, 0.03f);
    EXPECT_NEAR(body->Position().y - foot->Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsSystemTest, RemovedBodyLeavesItsColliderStaticWhereItWas) {
    EntityRef ball = Ball("Ball", {0, 0});
    Steps(10);
    world->DestroyComponent(*ball->Get<Rigidbody2D>());
    Steps(1);  // removed at the end of the frame
    const Vec3 where = ball->Position();
    Steps(20);
    EXPECT_EQ(ball->Position(), where);
    // Still there for the pointer and for bodies.
    auto keys = physics->Physics().CollidersAt(where.XY());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], ball->Get<CircleCollider2D>()->Id().Packed());
    Ball("Dropped", {where.x, where.y + 1});
    Steps(60);
    EXPECT_EQ(Count("Ball.OnCollisionBegin Dropped/CircleCollider2D"), 1);
}

// A swaying enemy: a bodiless trigger moved by a behaviour every frame over a ball at rest.
class Sway : public Behaviour {
  public:
    float amplitude = 0.3f;
    Vec2 awayAt{100, 0};
    int frames = 0, leaveAfter = 1000;
    void OnFrame() override {
        ++frames;
        Vec2 p{amplitude * std::sin(0.3f * float(frames)), 0};
        GetEntity().SetPosition(frames > leaveAfter ? awayAt : p);
    }
};

TEST_F(PhysicsSystemTest, MovedBodilessTriggerKeepsOneOverlapUntilItMovesAway) {
    Ball("Ball", {0, 0}, 0);
    EntityRef enemy = Box("Enemy", {0, 0}, {1, 1}, true);
    enemy->Add<Sway>().leaveAfter = 60;
    Steps(60);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Enemy/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Enemy.OnTriggerEnter Ball/CircleCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerStay Enemy/BoxCollider2D"), 59);
    EXPECT_EQ(CountPrefix("Ball.OnTriggerLeave"), 0);
    Steps(3);
    EXPECT_EQ(Count("Ball.OnTriggerLeave Enemy/BoxCollider2D"), 1);
    EXPECT_EQ(Count("Enemy.OnTriggerLeave Ball/CircleCollider2D"), 1);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Enemy/BoxCollider2D"), 1);
}

TEST_F(PhysicsSystemTest, HookThatAddsABodyOrChangesGravityTakesEffectNextStep) {
    // The ball at rest in a zone whose enter hook gives a hanging weight a body and turns
    // the ball's gravity on.
    EntityRef weight = Make("Weight", {3, 0});
    weight->Add<CircleCollider2D>();
    EntityRef ball = Ball("Ball", {0, 0}, 0);
    Box("Zone", {0, 0}, {1, 1}, true)->Get<ContactLog>()->action =
        [&](ContactLog&, const std::string& hook, Collider& other) {
            if (hook != "OnTriggerEnter") return;
            weight->Add<Rigidbody2D>();
            other.AttachedBody()->SetGravityScale(1);
        };
    Steps(20);
    EXPECT_LT(ball->Position().y, -0.5f);
    EXPECT_LT(weight->Position().y, -0.5f);
    EXPECT_EQ(Count("Ball.OnTriggerEnter Zone/BoxCollider2D"), 1);
}

}  // namespace
}  // namespace brasvel::test
