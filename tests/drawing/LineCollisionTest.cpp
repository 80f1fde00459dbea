// A line piece's contact: only the character raises the flag and removes the line with its
// pieces and a straight stroke's end caps; a copy of the line's look fades from the hit outwards.
#include <gmock/gmock.h>

#include "drawing/LineCollision.h"
#include "drawing/LineFade.h"
#include "platform/render/PolylineRenderer.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

class LineCollisionTest : public GameWorldFixture {
  protected:
    LineCollisionTest() {
        MakeGameWorld(1);
        line = world->CreateEntity("Line");
        line->SetTag("Line");
        for (int i = 0; i < 3; ++i) {
            EntityRef piece = world->CreateEntity("Collider", line);
            piece->Add<LineCollision>();
            piece->Add<BoxCollider2D>();
        }
        first = world->CreateEntity("FirstCircle");
        second = world->CreateEntity("SecondCircle");
    }
    EntityRef Toucher(const char* tag) {
        EntityRef e = world->CreateEntity(tag);
        e->SetTag(tag);
        e->Add<BoxCollider2D>();
        return e;
    }
    void Step() { world->RunFrame(FrameClock::kFixedStep); }

    EntityRef line, first, second;
};

TEST_F(LineCollisionTest, CharacterContactRaisesTheFlagAndRemovesLineAndEndCaps) {
    EntityRef piece = line->Child(1);
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, piece, Toucher("LightCharacter"));
    Step();
    EXPECT_TRUE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_FALSE(line);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(world->Find("LineFade"));  // a line without a picture leaves none
}

TEST_F(LineCollisionTest, AHitLineLeavesACopyThatFadesFromTheHitOutwardsAndThenGoes) {
    // A line from x = 0 to 4 with a band gradient, hit by the character at x = 1.
    PolylineRenderer& drawn = line->Add<PolylineRenderer>();
    drawn.SetPositions(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    drawn.Colors = Gradient({{colors::Red, 0}, {colors::Blue, 1}}, {{1, 0}, {1, 1}});
    EntityRef character = Toucher("LightCharacter");
    character->SetPosition(Vec2{1, 0.3f});
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(0), character);
    Step();
    EXPECT_FALSE(line);  // the bounce's line is gone at once
    EntityRef copy = world->Find("LineFade");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Tag(), "Untagged");  // no "Line": nothing treats it as one
    EXPECT_EQ(copy->Get<Collider>(), nullptr);
    const PolylineRenderer* shown = copy->Get<PolylineRenderer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PositionCount(), 3);
    EXPECT_NEAR(copy->Get<LineFade>()->HitAt(), 0.25f, 1e-4f);

    // Partway: clear at the hit, the far end still shows in its own colour.
    const int frames = static_cast<int>(LineFade::kSeconds / FrameClock::kFixedStep);
    for (int i = 0; i < frames / 3; ++i) Step();
    ASSERT_TRUE(copy);
    const Gradient& now = copy->Get<PolylineRenderer>()->Colors;
    EXPECT_LT(now.Evaluate(0.25f).a, 0.05f);
    EXPECT_GT(now.Evaluate(1).a, 0.5f);
    EXPECT_LT(now.Evaluate(1).a, 1);
    EXPECT_EQ(now.Evaluate(1).b, 1);
    EXPECT_LT(now.Evaluate(0.6f).a, now.Evaluate(0.9f).a);  // the gap runs outwards

    for (int i = 0; i < frames; ++i) Step();
    EXPECT_FALSE(copy);
}

TEST_F(LineCollisionTest, OtherContactsLeaveTheLineAndTheFlag) {
    for (const char* tag : {"Enemy", "Line", "lightcharacter", "Untagged"})
        hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(0), Toucher(tag));
    Step();
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_TRUE(line);
    EXPECT_EQ(line->ChildCount(), 3u);
    EXPECT_TRUE(first);
}

TEST_F(LineCollisionTest, TriggerEntriesAreNotLineHits) {
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, line->Child(0), Toucher("LightCharacter"));
    Step();
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_TRUE(line);
}

TEST_F(LineCollisionTest, PieceWhoseLineIsGoneRemovesItself) {
    EntityRef orphan = world->CreateEntity("Collider");
    orphan->Add<LineCollision>();
    orphan->Add<BoxCollider2D>();
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, orphan, Toucher("LightCharacter"));
    Step();
    EXPECT_TRUE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_FALSE(orphan);
    EXPECT_TRUE(line);  // another line is not touched
}

}  // namespace
}  // namespace brasvel::test
