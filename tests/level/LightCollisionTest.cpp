// The character's trigger contacts as level flags: both flags describe only the latest entry,
// stars are counted, and a level's first frame clears what the last level left.
#include <gmock/gmock.h>

#include "level/LightCollision.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LightCollisionTest : public GameWorldFixture {
  protected:
    LightCollisionTest() {
        MakeGameWorld(1);
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->Add<BoxCollider2D>();
        character->Add<LightCollision>();
        Step();
    }
    // Every tag enters in the same physics step, in order.
    void Enter(std::initializer_list<const char*> tags) {
        for (const char* tag : tags) {
            EntityRef area = world->CreateEntity(tag);
            area->SetTag(tag);
            area->Add<BoxCollider2D>().IsTrigger = true;
            hooks->Contact(ScriptedHooks::Kind::TriggerEnter, character, area);
        }
        Step();
    }
    void Step() { world->RunFrame(FrameClock::kFixedStep); }

    EntityRef character;
};

struct Entries {
    const char* name;
    std::vector<const char*> tags;
    bool died;
    bool won;
    int stars;
};

class LightCollisionEntriesTest : public LightCollisionTest,
                                  public ::testing::WithParamInterface<Entries> {};

TEST_P(LightCollisionEntriesTest, LatestEntryDecidesBothFlags) {
    const Entries& c = GetParam();
    for (const char* tag : c.tags) Enter({tag});
    EXPECT_EQ(LightCollision::Flags(*world).PlayerDied, c.died);
    EXPECT_EQ(LightCollision::Flags(*world).WinLevel, c.won);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LightCollisionEntriesTest,
    ::testing::Values(
        Entries{"enemy", {"Enemy"}, true, false, 0},
        Entries{"finish", {"FinishLine"}, false, true, 0},
        // A pickup or zone entered after an enemy or the finish does not undo either.
        Entries{"enemy_then_coin", {"Enemy", "Coin"}, true, false, 0},
        Entries{"finish_then_star", {"FinishLine", "Star"}, false, true, 1},
        Entries{
            "finish_then_power_ups", {"FinishLine", "MagnetPower", "SpeedPower"}, false, true, 0},
        Entries{"enemy_then_zone", {"Enemy", "Untagged"}, true, false, 0},
        // Between an enemy and the finish the latest entry decides.
        Entries{"enemy_then_finish", {"Enemy", "FinishLine"}, false, true, 0},
        Entries{"finish_then_enemy", {"FinishLine", "Coin", "Enemy"}, true, false, 0},
        Entries{"invincible_enemy", {"Untagged"}, false, false, 0},
        Entries{"tags_are_case_sensitive", {"enemy", "finishline", "star"}, false, false, 0},
        Entries{"same_star_twice", {"Star", "Star"}, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightCollisionTest, EntriesInOneStepKeepTheDeathCountTheStarsAndLogEachEvent) {
    Enter({"Enemy", "Star", "Star", "Star"});
    EXPECT_TRUE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 3);
    EXPECT_THAT(Lines("Player Died!"), ElementsAre("Player Died!"));
    EXPECT_THAT(Lines("Nr. of stars collected: "),
                ElementsAre("Nr. of stars collected: 1", "Nr. of stars collected: 2",
                            "Nr. of stars collected: 3"));
    Enter({"FinishLine"});
    EXPECT_THAT(Lines("Level won!"), ElementsAre("Level won!"));
}

TEST_F(LightCollisionTest, DisabledBehaviourIgnoresContacts) {
    character->Get<LightCollision>()->SetEnabled(false);
    Enter({"Enemy"});
    EXPECT_FALSE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_THAT(Lines("Player Died!"), IsEmpty());
}

TEST_F(LightCollisionTest, NextLevelsFirstFrameClearsTheFlagsLeftByThisOne) {
    Enter({"Star", "Star", "FinishLine"});
    ASSERT_TRUE(LightCollision::Flags(*world).WinLevel);
    LightCollision::Flags(*world).PlayerDied = true;  // the shared fields survive the scene load
    assets.Write("scenes/Empty.json", R"({"version": 1, "entities": [
        {"name": "Character", "tag": "LightCharacter", "components": [{"type": "LightCollision"}]}]})");
    world->LoadScene(2);
    Step();  // the load happens at the end of this frame
    EXPECT_TRUE(LightCollision::Flags(*world).WinLevel);
    Step();
    EXPECT_FALSE(LightCollision::Flags(*world).WinLevel);
    EXPECT_FALSE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 0);
}

}  // namespace
}  // namespace brasvel::test
