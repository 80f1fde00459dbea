// A row of the power-up shop: each purchase pays the current level's price and stores the next
// level, both before any sound, picture or achievement; a stored level outside the row is shown
// clamped and never rewritten; rows with too few prices or circles never read out of range.
#include <gmock/gmock.h>

#include <stdexcept>

#include "economy/NotEnoughCoinsNotice.h"
#include "frame/AchievementIds.h"
#include "powerups/PowerUpUpgrade.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

constexpr Color kGrey{0.3f, 0.3f, 0.3f, 1};
constexpr Color kGold{1, 0.7f, 0.2f, 1};
const std::vector<int> kPrices = {50, 100, 150, 250, 400, 600, 800};

class PowerUpUpgradeTest : public GameWorldFixture {
  protected:
    PowerUpUpgradeTest() {
        MakeGameWorld(0);
        AddSoundManager({"PowerUpCollect"});
    }
    PowerUpUpgrade& Row(const char* name = "MagnetTimer", std::vector<int> prices = kPrices,
                        int circles = 7) {
        EntityRef e = world->CreateEntity(std::string("Row") + name);
        PowerUpUpgrade& row = e->Add<PowerUpUpgrade>();
        row.PowerUpName = name;
        row.PowerUpPrices = std::move(prices);
        row.BoughtCircleColor = kGold;
        for (int i = 0; i < circles; ++i) {
            UiImage& c = world->CreateEntity("Circle", e)->Add<UiImage>();
            c.Tint = kGrey;
            row.CircleImages.push_back(Ref<UiImage>(&c));
        }
        row.PowerUpBuyButton = Ref<UiButton>(&world->CreateEntity("Buy", e)->Add<UiButton>());
        row.PowerUpPrice = Ref<UiText>(&world->CreateEntity("Price", e)->Add<UiText>());
        row.PowerUpPrice->Text = "scene price";
        max = world->CreateEntity("Max", e);
        max->SetActive(false);
        row.ObjectsToEnableOnMaxUpgrade = {max};
        row.ObjectsToDisableOnMaxUpgrade = {row.PowerUpPrice->GetEntity().Ref()};
        notEnough = world->CreateEntity("NotEnough");
        notEnough->SetActive(false);
        notEnoughMessage = &world->CreateEntity("Message", notEnough)->Add<UiText>();
        notEnough->Add<NotEnoughCoinsNotice>().Message = Ref<UiText>(notEnoughMessage);
        row.NotEnoughCoinsPanel = notEnough;
        return row;
    }
    int Painted(const PowerUpUpgrade& row) const {
        int n = 0;
        for (const auto& c : row.CircleImages) n += c->Tint == kGold;
        return n;
    }
    int Coins() const { return prefs.GetInt("TotalNumberOfCoins", 0); }
    int Stored(const char* name = "MagnetTimer") const {
        return prefs.GetInt(std::string("LevelPowerUp") + name, -100);
    }

    EntityRef max, notEnough;
    UiText* notEnoughMessage = nullptr;
};

// Buying at each level of a seven-price row, with exactly the price in hand.
class UpgradeAtLevelTest : public PowerUpUpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeAtLevelTest, PaysThatLevelsPriceAndStoresTheNext) {
    const int level = GetParam();
    if (level > 0) prefs.SetInt("LevelPowerUpMagnetTimer", level);
    prefs.SetInt("TotalNumberOfCoins", kPrices[level]);
    PowerUpUpgrade& row = Row();
    Frames(1);
    EXPECT_EQ(Painted(row), level);
    row.BuyPowerUp();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stored(), level + 1);
    EXPECT_EQ(Painted(row), level + 1 == 6 ? 7 : level + 1);
    EXPECT_EQ(row.PowerUpPrice->Text, std::to_string(kPrices[level + 1]));
    EXPECT_EQ(row.AtMaximum(), level + 1 == 6);
    EXPECT_EQ(max->ActiveSelf(), level + 1 == 6);
    EXPECT_EQ(row.PowerUpBuyButton->IsInteractable(), level + 1 != 6);
    EXPECT_THAT(Played(), ::testing::ElementsAre("PowerUpCollect"));
    EXPECT_EQ(log.Count("Upgrade magnet first time!"), 1);
    EXPECT_EQ(achievements->reported, std::vector<std::string>{std::string(
                                          AchievementIds::achievement_achievement_magnet_upgrade)});
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeAtLevelTest, ::testing::Range(0, 6));

TEST_F(PowerUpUpgradeTest, OneCoinShortShowsThePanelAndChangesNothing) {
    prefs.SetInt("TotalNumberOfCoins", 49);
    PowerUpUpgrade& row = Row();
    Frames(1);
    row.BuyPowerUp();
    EXPECT_TRUE(notEnough->ActiveSelf());
    EXPECT_EQ(notEnoughMessage->Text, "You need 1 more coin.");
    EXPECT_EQ(Coins(), 49);
    EXPECT_EQ(Stored(), -100) << "no key written";
    EXPECT_EQ(Painted(row), 0);
    EXPECT_EQ(row.PowerUpPrice->Text, "scene price");
    EXPECT_TRUE(Played().empty());
}

TEST_F(PowerUpUpgradeTest, AtTheMaximumNothingIsBoughtAndReopeningShowsTheSameState) {
    prefs.SetInt("LevelPowerUpSpeedTimer", 6);
    prefs.SetInt("TotalNumberOfCoins", 5000);
    PowerUpUpgrade& row = Row("SpeedTimer");
    Frames(1);
    EXPECT_TRUE(row.AtMaximum());
    EXPECT_EQ(Painted(row), 7);
    EXPECT_TRUE(max->ActiveSelf());
    EXPECT_FALSE(row.PowerUpPrice->GetEntity().ActiveSelf());
    row.BuyPowerUp();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(Stored("SpeedTimer"), 6);
    EXPECT_EQ(log.Count("Level MAX REACHED!"), 1);
}

// Stored levels the row cannot show: clamped on screen, the stored value left alone.
struct OutOfRowCase {
    int stored;
    int painted;
    bool atMax;
};

class StoredOutsideTheRowTest : public PowerUpUpgradeTest,
                                public ::testing::WithParamInterface<OutOfRowCase> {};

TEST_P(StoredOutsideTheRowTest, IsShownClampedAndNeverRewritten) {
    prefs.SetInt("LevelPowerUpSlowMotionTimer", GetParam().stored);
    PowerUpUpgrade& row = Row("SlowMotionTimer");
    Frames(3);
    EXPECT_EQ(Painted(row), GetParam().painted);
    EXPECT_EQ(row.AtMaximum(), GetParam().atMax);
    EXPECT_EQ(Stored("SlowMotionTimer"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredOutsideTheRowTest,
                         ::testing::Values(OutOfRowCase{7, 7, true}, OutOfRowCase{9, 7, true},
                                           OutOfRowCase{1000000, 7, true},
                                           OutOfRowCase{-1, 0, false},
                                           OutOfRowCase{-50, 0, false}));

TEST_F(PowerUpUpgradeTest, RowsWithTooFewPricesOrCirclesNeverReadOutOfRange) {
    prefs.SetInt("TotalNumberOfCoins", 1000);
    prefs.SetInt("LevelPowerUpSpeedTimer", 5);
    PowerUpUpgrade& noPrices = Row("MagnetTimer", {}, 7);
    PowerUpUpgrade& onePrice = Row("InvincibilityTimer", {10}, 7);
    PowerUpUpgrade& fewCircles = Row("SpeedTimer", kPrices, 3);
    Frames(1);
    for (PowerUpUpgrade* row : {&noPrices, &onePrice, &fewCircles}) row->BuyPowerUp();
    EXPECT_EQ(Stored("MagnetTimer"), -100);
    EXPECT_EQ(Stored("InvincibilityTimer"), -100);
    EXPECT_FALSE(noPrices.PowerUpBuyButton->IsInteractable());
    EXPECT_FALSE(onePrice.PowerUpBuyButton->IsInteractable());
    EXPECT_EQ(Stored("SpeedTimer"), 6);
    EXPECT_EQ(Coins(), 1000 - kPrices[5]);
    EXPECT_EQ(Painted(fewCircles), 3);
}

TEST_F(PowerUpUpgradeTest, ANegativePriceIsRefused) {
    prefs.SetInt("TotalNumberOfCoins", 10);
    PowerUpUpgrade& row = Row("MagnetTimer", {-20, 100, 200});
    Frames(1);
    row.BuyPowerUp();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Stored(), -100);
}

TEST_F(PowerUpUpgradeTest, CoinsAndLevelAreStoredBeforeTheAchievementIsAsked) {
    prefs.SetInt("TotalNumberOfCoins", 120);
    PowerUpUpgrade& row = Row("SlowMotionTimer");
    int coinsSeen = -1, levelSeen = -1;
    achievements->onReport = [&](const std::string&) {
        coinsSeen = Coins();
        levelSeen = Stored("SlowMotionTimer");
        throw std::runtime_error("service gone");
    };
    Frames(1);
    EXPECT_THROW(row.BuyPowerUp(), std::runtime_error);
    EXPECT_EQ(coinsSeen, 70);
    EXPECT_EQ(levelSeen, 1);
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(Stored("SlowMotionTimer"), 1);
}

TEST_F(PowerUpUpgradeTest, ARowLogsItsLevelOnceAndAgainOnlyWhenItChanges) {
    prefs.SetInt("TotalNumberOfCoins", 5000);
    PowerUpUpgrade& row = Row();
    Frames(3);
    EXPECT_EQ(log.Count("PowerUpLevel: -1"), 1);
    row.BuyPowerUp();
    Frames(3);
    EXPECT_EQ(log.Count("PowerUpLevel: -1"), 1);
    EXPECT_EQ(log.Count("PowerUpLevel: 0"), 1);
}

}  // namespace
}  // namespace brasvel::test
