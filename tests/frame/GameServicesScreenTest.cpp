// The game's own service screen: it opens when the service reports a screen shown, lists that
// screen's entries over its columns, and closes by button or back key; the back key that
// closes it is not also taken by the menu behind it.
#include <memory>

#include "frame/GameServicesManager.h"
#include "frame/GameServicesScreen.h"
#include "menus/PanelSwitcher.h"
#include "tests/frame/FakeGameServices.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

class ListingServices : public FakeGameServices {
  public:
    std::vector<AchievementView> achievements;
    std::vector<LeaderboardView> leaderboards;
    std::vector<AchievementView> Achievements() const override { return achievements; }
    std::vector<LeaderboardView> Leaderboards() const override { return leaderboards; }
};

class GameServicesScreenTest : public WorldFixture {
  protected:
    GameServicesScreenTest() {
        types.Register<GameServicesScreen>();
        MakeWorld();
        auto owned = std::make_unique<ListingServices>();
        service = owned.get();
        world->Context().Emplace<GameServices>(std::move(owned));
        panel = world->CreateEntity("ServicesPanel");
        panel->SetActive(false);
        title = &world->CreateEntity("Title", panel)->Add<UiText>();
        left = &world->CreateEntity("Left", panel)->Add<UiText>();
        right = &world->CreateEntity("Right", panel)->Add<UiText>();
        screen = &world->CreateEntity("Services")->Add<GameServicesScreen>();
        screen->Panel = panel;
        screen->Title = Ref<UiText>(title);
        screen->Columns = {Ref<UiText>(left), Ref<UiText>(right)};
    }
    void PressBack() {
        world->SetBackPressed(true);
        Frames(1);
        world->SetBackPressed(false);
    }

    ListingServices* service = nullptr;
    EntityRef panel;
    UiText* title = nullptr;
    UiText* left = nullptr;
    UiText* right = nullptr;
    GameServicesScreen* screen = nullptr;
};

TEST_F(GameServicesScreenTest, AchievementsOpenWithTheirStateSpreadOverTheColumns) {
    service->achievements = {{"a1", "Newbie", 100, true},
                             {"a2", "Getting Better", 40.5, false},
                             {"a3", "Star", 0, false}};
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(title->Text, "Achievements");
    EXPECT_EQ(left->Text, "\u2605 Newbie\n\u2606 Getting Better (40%)");
    EXPECT_EQ(right->Text, "\u2606 Star");
}

TEST_F(GameServicesScreenTest, LeaderboardShowsThePlayersBestOrThatThereIsNone) {
    service->leaderboards = {{"l1", "Nr Stars Gained", 42}, {"l2", "Coins", std::nullopt}};
    GameServicesManager::ShowLeaderboardsUI(*world);
    Frames(1);
    EXPECT_EQ(title->Text, "Leaderboard");
    EXPECT_EQ(left->Text, "Nr Stars Gained: Fake 42");
    EXPECT_EQ(right->Text, "Coins: no score yet");

    // Empty lists say so instead of showing a blank panel.
    service->CloseScreen();
    Frames(1);
    service->leaderboards.clear();
    GameServicesManager::ShowLeaderboardsUI(*world);
    Frames(1);
    EXPECT_EQ(left->Text, "Nothing here yet");
    EXPECT_EQ(right->Text, "");
}

TEST_F(GameServicesScreenTest, CloseButtonHidesItInTheSameFrameAndItOpensAgainOnRequest) {
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    ASSERT_TRUE(world->CallOperation(*screen, "Close", std::monostate{}));
    EXPECT_EQ(service->ShownScreen(), GameServices::Screen::None);
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(GameServicesScreenTest, BackKeyClosesItWithoutAlsoLeavingTheMenuPanelBehind) {
    EntityRef main = world->CreateEntity("MainMenuPanel");
    main->SetActive(false);
    EntityRef chapters = world->CreateEntity("ChaptersPanel");
    auto& switcher = world->CreateEntity("Menu")->Add<PanelSwitcher>();
    switcher.Panels = {main, chapters};
    switcher.BackTo = {"", "MainMenuPanel"};
    switcher.BackBlockers = {panel};

    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    PressBack();
    EXPECT_EQ(service->ShownScreen(), GameServices::Screen::None);
    EXPECT_TRUE(chapters->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(chapters->ActiveSelf());
    // With the screen closed the key is the menu's again.
    PressBack();
    EXPECT_TRUE(main->ActiveSelf());
}

TEST_F(GameServicesScreenTest, WithoutAServiceNothingOpens) {
    WorldEngine bare(log, types, assets.Path());
    EntityRef p = bare.CreateEntity("Panel");
    p->SetActive(false);
    auto& s = bare.CreateEntity("Services")->Add<GameServicesScreen>();
    s.Panel = p;
    bare.SetBackPressed(true);
    bare.RunFrame(1.0f / 60);
    s.Close();
    EXPECT_FALSE(p->ActiveSelf());
}

}  // namespace
}  // namespace brasvel::test
