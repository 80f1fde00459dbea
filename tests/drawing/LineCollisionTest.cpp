// A line piece's contact: only the character raises the flag and removes the line with its
// pieces and a straight stroke's end caps.
#include <gmock/gmock.h>

#include "drawing/LineCollision.h"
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
