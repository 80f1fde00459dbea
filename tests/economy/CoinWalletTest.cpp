// The coin wallet: pickups, the level's count and its doubling on the win panel, the coin
// adder and the coins for a video. Every change reads the stored balance fresh, so changes made
// in the same frame are all kept, and no reward ever takes coins away.
#include <gmock/gmock.h>

#include <limits>

#include "economy/AdRewardManager.h"
#include "economy/AddCoinsManager.h"
#include "economy/CollectCoins.h"
#include "economy/DebugManager.h"
#include "economy/EndLevelCoinsManager.h"
#include "economy/UpdateUITotalCoins.h"
#include "platform/ui/Animator.h"
#include "tests/economy/EconomyTestSupport.h"

namespace brasvel::test {
namespace {

// Calls the coin adder from its own frame, once (a part of the game that gives coins in the
// middle of play). It comes before the coin adder in the frame order.
class GiveCoinsOnce : public Behaviour {
  public:
    int amount = 0;
    void OnFrame() override {
        // In the frame of the first pickup, which it sees in the stored balance.
        if (amount == 0 || Prefs().GetInt("TotalNumberOfCoins", 0) == 0) return;
        if (auto* adder = GlobalRefs::Of(GetWorld()).AddCoinsManager.Get()) adder->AddCoins(amount);
        amount = 0;
    }
};

class CoinWalletTest : public EconomyWorldFixture {
  protected:
    void SetUp() override {
        types.Register<GiveCoinsOnce>();
        MakeEconomyWorld(3);
        AddSoundManager({"CoinPickup1", "button_sound1"});
    }
    EntityRef Character() {
        EntityRef c = world->CreateEntity("Character");
        c->SetTag("LightCharacter");
        c->Add<CircleCollider2D>();
        collect = &c->Add<CollectCoins>();
        return c;
    }
    EntityRef Coin(float x = 0) {
        EntityRef c = world->CreateEntity("Coin");
        c->SetTag("Coin");
        c->SetPosition(Vec2{x, 0});
        c->Add<CircleCollider2D>().SetTrigger(true);
        return c;
    }
    void Touch(EntityRef character, EntityRef coin) {
        hooks->Contact(ScriptedHooks::Kind::TriggerEnter, character, coin);
    }
    // Frames enough for one fixed step, which delivers the contacts.
    void Step() { Frames(3); }
    // The win panel's coin line, inactive until the level is won.
    EndLevelCoinsManager& WinPanel(AdManager& m) {
        EntityRef panel = world->CreateEntity("WinPanel");
        panel->SetActive(false);
        EntityRef text = world->CreateEntity("Count", panel);
        EndLevelCoinsManager& line = panel->Add<EndLevelCoinsManager>();
        line.CoinsNrText = Ref<UiText>(&text->Add<UiText>());
        line.DoubleCoinsContainer = world->CreateEntity("Offer", panel);
        line.AdManager = Ref<AdManager>(&m);
        return line;
    }
    std::string Shown(EndLevelCoinsManager& line) { return line.CoinsNrText->Text; }
    int Gained() { return CollectCoins::Flags(*world).CoinsGainedInCurrentLevel; }

    CollectCoins* collect = nullptr;
};

// Coins picked up in a level, then the win panel's doubling, taken once.
class CoinsPerLevelTest : public CoinWalletTest, public ::testing::WithParamInterface<int> {};

TEST_P(CoinsPerLevelTest, ThePanelShowsTheLevelsCoinsAndDoublesThemOnce) {
    const int coins = GetParam();
    prefs.SetInt("TotalNumberOfCoins", 40);  // from earlier levels
    AdManager& m = AddAdManager(Panel("NoAds"));
    EntityRef character = Character();
    EndLevelCoinsManager& line = WinPanel(m);
    Frames(12);
    for (int i = 0; i < coins; ++i) {
        Touch(character, Coin(float(i)));
        Step();
    }
    EXPECT_EQ(Coins(), 40 + 2 * coins);
    EXPECT_EQ(Gained(), 2 * coins);
    EXPECT_TRUE(world->FindAllWithTag("Coin").empty()) << "every coin taken is removed";

    line.GetEntity().SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(line), std::to_string(2 * coins));
    ASSERT_TRUE(AdManager::Flags(*world).AdIsAvailable);
    line.WatchAdDoubleCoins();
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 40 + 4 * coins);
    EXPECT_EQ(Shown(line), std::to_string(4 * coins));
    EXPECT_FALSE(line.DoubleCoinsContainer->ActiveSelf());

    // Once per panel: a second press, with a video ready, changes nothing.
    Frames(30);
    ASSERT_TRUE(AdManager::Flags(*world).AdIsAvailable);
    line.WatchAdDoubleCoins();
    EXPECT_FALSE(ads->IsShowing());
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 40 + 4 * coins);
    EXPECT_EQ(Shown(line), std::to_string(4 * coins));
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinsPerLevelTest, ::testing::Values(0, 1, 3));

TEST_F(CoinWalletTest, APanelOpeningInTheFrameOfTheLastCoinSeesItAndNeverThePreviousLevel) {
    CollectCoins::Flags(*world).CoinsGainedInCurrentLevel = 14;  // left by the previous level
    AdManager& m = AddAdManager(Panel("NoAds"));
    // Opens the panel in the frame the balance changes, as the level manager polls the win
    // flag in the frame of the finish contact. Both come before the pickup in the frame order.
    struct OpenOnPickup : Behaviour {
        EntityRef panel;
        void OnFrame() override {
            if (panel && Prefs().GetInt("TotalNumberOfCoins", 0) > 0) panel->SetActive(true);
        }
    };
    EndLevelCoinsManager& line = WinPanel(m);
    world->CreateEntity("Opener")->Add<OpenOnPickup>().panel = line.GetEntity().Ref();
    EntityRef character = Character();
    Frames(1);
    EXPECT_EQ(Gained(), 0);
    Touch(character, Coin());
    for (int i = 0; i < 3 && !line.GetEntity().ActiveSelf(); ++i) Frames(1);
    ASSERT_TRUE(line.GetEntity().ActiveSelf());
    Frames(1);
    EXPECT_EQ(Shown(line), "2");
}

TEST_F(CoinWalletTest, ACoinCountsEvenWithoutItsCounterAnimationOrEffect) {
    struct Case {
        bool animator, effect;
    };
    EntityRef character = Character();
    EntityRef counter = world->CreateEntity("Counter");
    Animator& animator = counter->Add<Animator>();
    animator.Clips.push_back({"ShowCoinUI", "ShowCoinUI", 0.5f, false, {}});
    Frames(1);
    int expected = 0;
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        collect->CoinUIAnimator = c.animator ? Ref<Animator>(&animator) : Ref<Animator>();
        collect->ParticleToInstantiate = {};
        EntityRef coin = Coin();
        Touch(character, coin);
        Step();
        expected += 2;
        EXPECT_EQ(Coins(), expected);
        EXPECT_FALSE(coin) << "removed";
        Frames(200);  // past the counter's 3 s
    }
}

TEST_F(CoinWalletTest, TheCounterFlashesOnceABurstAndOneCoinTouchingTwiceCountsOnce) {
    EntityRef character = Character();
    EntityRef counter = world->CreateEntity("Counter");
    Animator& animator = counter->Add<Animator>();
    animator.Clips.push_back({"ShowCoinUI", "ShowCoinUI", 0.05f, false, {}});
    collect->CoinUIAnimator = Ref<Animator>(&animator);
    Frames(1);
    EntityRef coin = Coin();
    Touch(character, coin);
    Touch(character, coin);  // two contacts of one coin in one step
    Step();
    EXPECT_EQ(Coins(), 2);
    EXPECT_TRUE(animator.IsPlaying());
    animator.Advance(1.0f);  // the UI system's step: the flash is over
    ASSERT_FALSE(animator.IsPlaying());
    Touch(character, Coin());
    Step();
    EXPECT_FALSE(animator.IsPlaying()) << "within 3 s of the first coin";
    Frames(180);
    Touch(character, Coin());
    Step();
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(Coins(), 6);
}

TEST_F(CoinWalletTest, AddCoinsInTheFrameOfAPickupKeepsBoth) {
    auto& giver = world->CreateEntity("Giver")->Add<GiveCoinsOnce>();
    world->CreateEntity("CoinAdder")->Add<AddCoinsManager>();
    EntityRef character = Character();
    Frames(2);
    ASSERT_TRUE(GlobalRefs::Of(*world).AddCoinsManager);
    giver.amount = 5;
    Touch(character, Coin());
    Step();
    EXPECT_EQ(Coins(), 7);
}

TEST_F(CoinWalletTest, RewardsNeverTakeCoinsAndSumsSaturate) {
    prefs.SetInt("TotalNumberOfCoins", 30);
    AdManager& m = AddAdManager(Panel("NoAds"));
    auto& adder = world->CreateEntity("CoinAdder")->Add<AddCoinsManager>();
    auto& reward = world->CreateEntity("Reward")->Add<AdRewardManager>();
    reward.AdManager = Ref<AdManager>(&m);
    Frames(30);
    ASSERT_TRUE(AdManager::Flags(*world).AdIsAvailable);
    for (int amount : {-5, 0}) {
        reward.WatchAdGetCoins(amount);
        EXPECT_FALSE(ads->IsShowing()) << amount;
        adder.AddCoins(amount);
        EXPECT_EQ(Coins(), 30) << amount;
    }
    prefs.SetInt("TotalNumberOfCoins", std::numeric_limits<int>::max() - 1);
    adder.AddCoins(10);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
}

TEST_F(CoinWalletTest, CoinsForAVideoAreAddedToTheBalanceAsItIsAfterASpend) {
    prefs.SetInt("TotalNumberOfCoins", 100);
    AdManager& m = AddAdManager(Panel("NoAds"));
    EntityRef offer = Panel("Offer");
    auto& reward = world->CreateEntity("Reward")->Add<AdRewardManager>();
    reward.AdManager = Ref<AdManager>(&m);
    reward.ModalWatchAdPanel = offer;
    auto& display = world->CreateEntity("Balance")->Add<UpdateUITotalCoins>();
    display.TextNrCoins = Ref<UiText>(&world->CreateEntity("Text")->Add<UiText>());
    Frames(30);
    offer->SetActive(true);
    reward.WatchAdGetCoins(50);
    prefs.SetInt("TotalNumberOfCoins", 20);  // a purchase while the video loads
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 70);
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_EQ(display.TextNrCoins->Text, "70");
}

TEST_F(CoinWalletTest, TheDebugControlSetsFiveThousandCoinsAndEightyStars) {
    prefs.SetInt("TotalNumberOfCoins", 12);
    world->CreateEntity("Debug")->Add<DebugManager>().SetCoins();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(prefs.GetInt("TotalNumberOfStars", 0), 80);
}

}  // namespace
}  // namespace brasvel::test
