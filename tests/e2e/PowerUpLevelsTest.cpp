// Levels 4 and 5 played headless by their shipped replays: the straight stroke of level 4
// through the speed and slow-motion pickups, and level 5's magnet pulling in its coins and
// invincibility carrying the character through the balloon, which kills it on the same path
// once that pickup is taken out of the level.
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "powerups/InvincibilityPowerUp.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

constexpr int kPlayFrames = 700;

class PowerUpLevelsTest : public ::testing::Test {
  protected:
    // Plays until a win or a loss, noting the character's gravity scale on the way.
    int PlayNotingGravity(GameRun& run) {
        return run.FramesUntil(
            [&] {
                if (EntityRef c = run.Find("Character"))
                    if (auto* body = c->Get<Rigidbody2D>()) {
                        low = std::min(low, body->GetGravityScale());
                        high = std::max(high, body->GetGravityScale());
                        last = body->GetGravityScale();
                    }
                return run.Logged("Level Won!") || run.Logged("Lose Level!");
            },
            kPlayFrames);
    }

    TempDir data;
    float low = 1, high = 1, last = 1;
};

TEST_F(PowerUpLevelsTest, Level4StraightStrokeTakesSpeedThenSlowMotionAndWins) {
    GameRun run(data.Path(), "4", "level04.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_GT(PlayNotingGravity(run), 0);
    EXPECT_TRUE(run.Logged("Level Won!"));
    EXPECT_EQ(run.LinesStartingWith("Nr. of stars collected: ").size(), 3u);
    EXPECT_TRUE(run.Logged("LevelPowerUpSpeedTimerLevelPowerUpSpeedTimer : -2"));
    EXPECT_EQ(run.Played("Boop1"), 1);           // the straight stroke's hit
    EXPECT_EQ(run.Played("PowerUpCollect"), 2);  // both pickups
    EXPECT_FALSE(run.Find("SpeedPowerUp"));
    EXPECT_FALSE(run.Find("SlowPowerUp"));
    // Speed raised the gravity and slow motion, overlapping it, brought it back down.
    EXPECT_FLOAT_EQ(high, 1.5f);
    EXPECT_LE(low, 1.0f);
    EXPECT_GE(low, 0.5f);
    EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
}

TEST_F(PowerUpLevelsTest, Level5MagnetPullsInTheCoinsAndInvincibilityPassesTheBalloon) {
    GameRun run(data.Path(), "5", "level05.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_GT(PlayNotingGravity(run), 0);
    EXPECT_TRUE(run.Logged("Level Won!"));
    EXPECT_FALSE(run.Logged("Player Died!"));
    EXPECT_TRUE(run.Logged("Encounter the first balloon!"));
    EXPECT_EQ(run.LinesStartingWith("Nr. of stars collected: ").size(), 3u);
    EXPECT_EQ(run.Played("PowerUpCollect"), 2);
    // Every coin was taken: none is left with a collider that could still be touched.
    int coins = 0;
    run.GetWorld().ForEachEntity([&](Entity& e) {
        if (!e.CompareTag("Coin")) return;
        ++coins;
        for (Collider* c : e.GetAll<Collider>()) EXPECT_FALSE(c->IsEnabled()) << e.Name();
    });
    EXPECT_LE(coins, 5);
    EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
}

TEST_F(PowerUpLevelsTest, Level5SamePathWithoutInvincibilityDiesAtTheBalloon) {
    GameRun run(data.Path(), "5", "level05.txt");
    ASSERT_TRUE(run.Frames(1));
    EntityRef pickup = run.Find("InvincibilityPowerUp");
    ASSERT_TRUE(pickup);
    run.GetWorld().Destroy(pickup);
    ASSERT_GT(PlayNotingGravity(run), 0);
    EXPECT_TRUE(run.Logged("Lose Level!"));
    EXPECT_FALSE(run.Logged("Level Won!"));
    // It died where the balloon floats (the lose sequence switched it off there).
    EntityRef balloon = run.Find("Balloon");
    ASSERT_TRUE(balloon);
    int characters = 0;
    run.GetWorld().ForEachEntity([&](Entity& e) {
        if (!e.CompareTag("LightCharacter")) return;
        ++characters;
        EXPECT_NEAR(e.Position().x, balloon->Position().x, 1.0f);
    });
    EXPECT_EQ(characters, 1);
}

}  // namespace
}  // namespace brasvel::test
