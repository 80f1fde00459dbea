// Skins: a purchase checks everything before it writes, then writes ownership and the balance
// together; an owned skin is never charged again; only an owned skin can be chosen; the
// checkmark is switched only when it changes; the character wears the chosen skin and trail.
#include <gmock/gmock.h>

#include "economy/CharacterSkinTrailManager.h"
#include "economy/NotEnoughCoinsNotice.h"
#include "economy/SetSkinsManager.h"
#include "economy/Skin.h"
#include "economy/SkinsBoughtManager.h"
#include "economy/UnlockSkinsManager.h"
#include "frame/AchievementIds.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiText.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

class SkinsTest : public GameWorldFixture {
  protected:
    SkinsTest() {
        MakeGameWorld(0);
        notEnough = world->CreateEntity("NotEnough");
        notEnough->SetActive(false);
        notEnoughMessage = &world->CreateEntity("Message", notEnough)->Add<UiText>();
        notEnough->Add<NotEnoughCoinsNotice>().Message = Ref<UiText>(notEnoughMessage);
    }

    struct Card {
        Skin* skin;
        UnlockSkinsManager* buy;
        UiButton* background;
    };
    Card MakeCard(int number, int price) {
        EntityRef card = world->CreateEntity("Card" + std::to_string(number));
        Skin& skin = card->Add<Skin>();
        skin.SkinNumber = number;
        skin.SkinPrice = price;
        UiButton& background = card->Add<UiButton>();
        background.SetInteractable(false);
        EntityRef buyButton = world->CreateEntity("Buy", card);
        UnlockSkinsManager& buy = buyButton->Add<UnlockSkinsManager>();
        buy.FadedBlueContainerButton = Ref<UiButton>(&background);
        buy.NotEnoughCoinsPanel = notEnough;
        return {&skin, &buy, &background};
    }
    int Coins() const { return prefs.GetInt("TotalNumberOfCoins", 0); }
    int Bought(int n) const { return prefs.GetInt("SkinBought" + std::to_string(n), 0); }

    EntityRef notEnough;
    UiText* notEnoughMessage = nullptr;
};

struct PurchaseCase {
    const char* name;
    int number, price, coins, ownedBefore;  // ownedBefore: the stored "SkinBought" value
    bool bought;                            // the purchase happens (charged, owned)
    bool panel;                             // the not-enough-coins panel shows
};

class SkinPurchaseTest : public SkinsTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(SkinPurchaseTest, APurchaseChargesOnlyWhatItDeliversAndDeliversWhatItCharges) {
    const PurchaseCase& c = GetParam();
    prefs.SetInt("TotalNumberOfCoins", c.coins);
    if (Skin::IsSkinNumber(c.number))
        prefs.SetInt("SkinBought" + std::to_string(c.number), c.ownedBefore);
    Card card = MakeCard(c.number, c.price);
    world->CreateEntity("Shop")->Add<SetSkinsManager>();
    Frames(1);
    card.buy->BuySkin();
    EXPECT_EQ(Coins(), c.bought ? c.coins - c.price : c.coins);
    if (Skin::IsSkinNumber(c.number)) {
        EXPECT_EQ(Bought(c.number) == c.number, c.bought || c.ownedBefore == c.number);
    }
    EXPECT_EQ(notEnough->ActiveSelf(), c.panel);
    if (c.panel) {
        EXPECT_EQ(notEnoughMessage->Text,
                  "You need " + std::to_string(c.price - c.coins) +
                      (c.price - c.coins == 1 ? " more coin." : " more coins."));
    }
    EXPECT_EQ(prefs.GetInt("SkinAquired", 0), c.bought ? c.number : 0) << "a skin bought is worn";
    const bool owned = c.bought || c.ownedBefore == c.number;
    EXPECT_EQ(card.buy->GetEntity().ActiveSelf(), !owned);
    EXPECT_EQ(card.background->IsInteractable(), owned);
    const auto fancy = std::count(achievements->reported.begin(), achievements->reported.end(),
                                  std::string(AchievementIds::achievement_achievement_fancy_skin));
    EXPECT_EQ(fancy, c.bought ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinPurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyItsPrice", 7, 300, 300, 0, true, false},
                      PurchaseCase{"WithCoinsToSpare", 3, 200, 450, 0, true, false},
                      PurchaseCase{"OneCoinShort", 7, 300, 299, 0, false, true},
                      PurchaseCase{"FarShort", 8, 400, 150, 0, false, true},
                      PurchaseCase{"AlreadyOwnedIsNotCharged", 4, 250, 1000, 4, false, false},
                      PurchaseCase{"AnotherValueIsNotOwnership", 5, 300, 1000, 1, true, false},
                      PurchaseCase{"NumberAboveTheTable", 12, 100, 1000, 0, false, false},
                      PurchaseCase{"NegativeNumber", -1, 100, 1000, 0, false, false},
                      PurchaseCase{"NegativePrice", 6, -50, 10, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinsTest, ASecondSkinIsChargedOnItsOwnAndReportsTheAchievementAgain) {
    prefs.SetInt("TotalNumberOfCoins", 500);
    Card a = MakeCard(1, 100), b = MakeCard(2, 150);
    Frames(1);
    a.buy->BuySkin();
    b.buy->BuySkin();
    a.buy->BuySkin();  // hidden by now; a stray call charges nothing
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(log.Count("Bought your first Skin!"), 2);
}

TEST_F(SkinsTest, OnlyAnOwnedSkinCanBeChosenAndTheCheckmarkMovesOnlyWhenItChanges) {
    EntityRef shop = world->CreateEntity("Shop");
    SetSkinsManager& set = shop->Add<SetSkinsManager>();
    AddSoundManager({"FairyDust"});
    std::vector<Entity*> marks;
    for (int i = 0; i < 12; ++i) {
        EntityRef m = world->CreateEntity("Check" + std::to_string(i));
        m->SetActive(false);
        set.CheckMarkImages.push_back(Ref<UiImage>(&m->Add<UiImage>()));
        marks.push_back(m.Get());
    }
    Frames(1);
    EXPECT_TRUE(marks[0]->ActiveSelf()) << "a fresh player wears skin 0";

    for (int n : {6, 12, -3}) set.SetCharacterSkin(n);  // none owned
    EXPECT_EQ(prefs.GetInt("SkinAquired", 0), 0);
    EXPECT_TRUE(Played().empty());

    prefs.SetInt("SkinBought6", 6);
    set.SetCharacterSkin(6);
    EXPECT_EQ(prefs.GetInt("SkinAquired", 0), 6);
    Frames(1);
    EXPECT_THAT(Played(), ::testing::ElementsAre("FairyDust"));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(marks[i]->ActiveSelf(), i == 6) << i;

    // A checkmark that stays on is not switched off and on again (its on-enable never reruns).
    struct EnableCounter : Behaviour {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    auto& counter = marks[6]->Add<EnableCounter>();
    Frames(10);
    EXPECT_EQ(counter.enables, 1) << "made live once, when added";
}

TEST_F(SkinsTest, OwnedSkinsCardsBecomeSelectableWhateverTheArraysLength) {
    SkinsBoughtManager& bought = world->CreateEntity("Shop")->Add<SkinsBoughtManager>();
    std::vector<UiButton*> circles;
    std::vector<Entity*> buys, prices;
    for (int i = 0; i < 5; ++i) {  // a shop with five cards
        UiButton& c = world->CreateEntity("Circle")->Add<UiButton>();
        c.SetInteractable(false);
        bought.CircleSkinButtons.push_back(Ref<UiButton>(&c));
        circles.push_back(&c);
        EntityRef buy = world->CreateEntity("Buy");
        bought.BuyButtons.push_back(Ref<UiButton>(&buy->Add<UiButton>()));
        buys.push_back(buy.Get());
        EntityRef price = world->CreateEntity("Price");
        bought.PriceContainerToDeactivate.push_back(price);
        prices.push_back(price.Get());
    }
    prefs.SetInt("SkinBought3", 3);
    prefs.SetInt("SkinBought4", 1);  // not ownership
    prefs.SetInt("SkinBought9", 9);  // no card for it
    Frames(2);
    for (int i = 0; i < 5; ++i) {
        const bool owned = i == 0 || i == 3;
        EXPECT_EQ(circles[i]->IsInteractable(), owned) << i;
        EXPECT_EQ(buys[i]->ActiveSelf(), !owned) << i;
        EXPECT_EQ(prices[i]->ActiveSelf(), !owned) << i;
    }
}

// The character's dress at a level's start, for every stored skin and a few that cannot be.
struct DressCase {
    int stored;
    bool owned;
    std::string sprite;  // empty: the scene's
    Color trail;
};

class SkinDressTest : public SkinsTest, public ::testing::WithParamInterface<DressCase> {};

TEST_P(SkinDressTest, TheCharacterWearsTheChosenSkinAndItsTrailColour) {
    const DressCase& c = GetParam();
    prefs.SetInt("SkinAquired", c.stored);
    if (c.owned && Skin::IsSkinNumber(c.stored))
        prefs.SetInt("SkinBought" + std::to_string(c.stored), c.stored);
    EntityRef character = world->CreateEntity("Character");
    SpriteRenderer& sprite = character->Add<SpriteRenderer>();
    sprite.Sprite = AssetPath{"sprites/character.png"};
    EntityRef trailHolder = world->CreateEntity("Trail", character);
    TrailRenderer& trail = trailHolder->Add<TrailRenderer>();
    trail.StartColor = Color{0.1f, 0.2f, 0.3f, 1};
    trail.EndColor = Color{0, 0, 0, 0};

    EntityRef dresserEntity = world->CreateEntity("Skins");
    dresserEntity->SetActive(false);
    auto& dresser = dresserEntity->Add<CharacterSkinTrailManager>();
    dresser.LightCharacter = character;
    dresser.DefaultSkin = AssetPath{"sprites/skin00.png"};
    AssetPath* skins[] = {&dresser.SkinToAquire1,  &dresser.SkinToAquire2, &dresser.SkinToAquire3,
                          &dresser.SkinToAquire4,  &dresser.SkinToAquire5, &dresser.SkinToAquire6,
                          &dresser.SkinToAquire7,  &dresser.SkinToAquire8, &dresser.SkinToAquire9,
                          &dresser.SkinToAquire10, &dresser.SkinToAquire11};
    for (int i = 0; i < 11; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sprites/skin%02d.png", i + 1);
        *skins[i] = AssetPath{name};
    }
    dresserEntity->SetActive(true);  // on create
    EXPECT_EQ(sprite.Sprite.path, c.sprite.empty() ? "sprites/character.png" : c.sprite);
    EXPECT_EQ(trail.StartColor, c.trail);
    EXPECT_EQ(trail.EndColor, (Color{0, 0, 0, 0})) << "the end colour is the scene's";
}

constexpr Color kScene{0.1f, 0.2f, 0.3f, 1};

INSTANTIATE_TEST_SUITE_P(
    Table, SkinDressTest,
    ::testing::Values(DressCase{0, true, "sprites/skin00.png", colors::Magenta},
                      DressCase{1, true, "sprites/skin01.png", colors::Green},
                      DressCase{2, true, "sprites/skin02.png", colors::Cyan},
                      DressCase{3, true, "sprites/skin03.png", colors::Blue},
                      DressCase{4, true, "sprites/skin04.png", colors::Red},
                      DressCase{5, true, "sprites/skin05.png", colors::Yellow},
                      DressCase{6, true, "sprites/skin06.png", colors::Grey},
                      DressCase{7, true, "sprites/skin07.png", colors::Magenta},
                      DressCase{8, true, "sprites/skin08.png", colors::Green},
                      DressCase{9, true, "sprites/skin09.png", colors::Blue},
                      DressCase{10, true, "sprites/skin10.png", colors::Magenta},
                      DressCase{11, true, "sprites/skin11.png", colors::Magenta},
                      DressCase{12, true, "", kScene}, DressCase{-1, true, "", kScene},
                      DressCase{7, false, "", kScene}));

}  // namespace
}  // namespace brasvel::test
