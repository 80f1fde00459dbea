// Coins, videos and the shops played through the real host by their shipped replays: the coins
// of level 1 doubled by a whole video, a video closed early that gives nothing, both shops
// used from the menu with a seeded data folder, coins earned by a video when short, and the
// bought skin worn in the next level.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "frame/PrefKeys.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiText.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

class EconomyPlayTest : public ::testing::Test {
  protected:
    // A data folder as a player who has already earned some coins leaves it.
    void SeedCoins(int coins) {
        std::ofstream(data.Path() / "prefs.json")
            << R"({"version": 1, "values": {"TotalNumberOfCoins": )" << coins << "}}\n";
    }
    static int Coins(GameRun& run) { return run.Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0); }

    TempDir data;
};

TEST_F(EconomyPlayTest, Level1sCoinsAreDoubledByAWholeVideo) {
    GameRun run(data.Path(), "1", "level01_coins_doubled.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, 600), 0);
    EXPECT_EQ(Coins(run), 8) << "four coins on the way";
    ASSERT_TRUE(run.Frames(700));
    EXPECT_EQ(Coins(run), 16);
    EXPECT_EQ(run.Count("The user is rewarded!"), 1);
    EntityRef offer = run.Find("DoubleCoinsContainer");
    EXPECT_FALSE(offer) << "the offer is gone once taken";
    EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
}

TEST_F(EconomyPlayTest, AVideoClosedEarlyGivesNothing) {
    GameRun run(data.Path(), "1", "level01_video_closed_early.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Frames(900));
    EXPECT_EQ(Coins(run), 8);
    EXPECT_EQ(run.Count("The user is rewarded!"), 0);
    EXPECT_EQ(run.Count("Reload another ad!"), 1);
    EntityRef offer = run.Find("DoubleCoinsContainer");
    EXPECT_TRUE(offer) << "the offer stays";
    EntityRef video = run.Find("VideoPanel");
    EXPECT_FALSE(video);
}

TEST_F(EconomyPlayTest, BothShopsSpendFromTheMenuAndTheSkinIsWornInTheNextLevel) {
    SeedCoins(500);
    {
        GameRun run(data.Path(), "MainMenu", "menu_shops.txt");
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.Frames(300));
        EXPECT_EQ(Coins(run), 150);
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::LevelPowerUp(PrefKeys::SpeedTimer), 0), 2);
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::SkinBought(3), 0), 3);
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::SkinAquired, 0), 3);
        EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
    }
    GameRun level(data.Path(), "1");
    ASSERT_TRUE(level.Frames(2));
    EntityRef character = level.GetWorld().FindWithTag("LightCharacter");
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Get<SpriteRenderer>()->Sprite.path, "sprites/skin03.png");
    EXPECT_EQ(character->Get<TrailRenderer>()->StartColor, colors::Blue);
}

TEST_F(EconomyPlayTest, ShortOfCoinsAVideoEarnsThemAndTheyBuyAnUpgrade) {
    GameRun run(data.Path(), "MainMenu", "menu_video_for_coins.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Frames(700));
    EXPECT_EQ(run.Count("The user is rewarded!"), 1);
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::LevelPowerUp(PrefKeys::MagnetTimer), 0), 1);
    EXPECT_EQ(Coins(run), 0) << "50 earned, 50 spent";
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::SkinBought(1), 0), 0);
}

TEST_F(EconomyPlayTest, TheCoinCounterShowsTheBalanceInTheFrameItsLevelIsFirstDrawn) {
    SeedCoins(50);
    GameRun run(data.Path(), "1");
    ASSERT_TRUE(run.Frames(2));
    // A level chosen from a button loads at the end of a frame and is drawn before its
    // first-frame hooks run; the counter must already show the balance then.
    for (int level : {2, 13}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(run.GetWorld().LoadScene(level));
        ASSERT_TRUE(run.Frames(1));
        EntityRef counter = run.Find("CoinCounter");
        ASSERT_TRUE(counter);
        EntityRef total = counter->FindChild("Total");
        ASSERT_TRUE(total);
        ASSERT_NE(total->Get<UiText>(), nullptr);
        EXPECT_EQ(total->Get<UiText>()->Text, "50");
    }
}

// Every coin picked up on the way of a stored solution is heard and bursts where it was.
class CoinPickupPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(CoinPickupPlayTest, EveryCoinPickedUpIsHeardAndBursts) {
    const int level = GetParam();
    char replay[32];
    std::snprintf(replay, sizeof replay, "level%02d.txt", level);
    TempDir data;
    GameRun run(data.Path(), std::to_string(level), replay);
    ASSERT_TRUE(run.Started());
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, 1800), 0);
    const int pickups = run.Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0) / 2;
    EXPECT_EQ(run.Played("CoinPickup1"), pickups);
    int bursts = 0;
    for (ParticleEmitter* e : run.GetWorld().FindComponents<ParticleEmitter>())
        bursts += e->GetEntity().Name() == "CoinBurst";
    EXPECT_EQ(bursts, pickups);
}

INSTANTIATE_TEST_SUITE_P(All, CoinPickupPlayTest, ::testing::Range(1, 46));

}  // namespace
}  // namespace brasvel::test
