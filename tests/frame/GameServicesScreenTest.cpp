// The game's own service screen: it opens when the service reports a screen shown, lists that
// screen's entries over its columns, and closes by button or back key; the back key that
// closes it is not also taken by the menu behind it.
#include <memory>

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/GameServicesScreen.h"
#include "frame/PrefKeys.h"
#include "menus/PanelSwitcher.h"
#include "platform/io/PreferencesStore.h"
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
        world->Host().SetBackPressed(true);
        Frames(1);
        world->Host().SetBackPressed(false);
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

TEST_F(GameServicesScreenTest, EachAchievementSaysHowItIsEarnedAndHowFarThePlayerIs) {
    TempDir data;
    PreferencesStore prefs(log);
    prefs.Open(data.Path());
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 12);
    world->Host().SetPrefs(&prefs);
    world->Context().Emplace(std::make_unique<AchievementIds>());  // identifiers are the key names
    service->achievements = {{std::string(AchievementIds::achievement_achievement_junior_collector),
                              "Junior Collector", 100, true},
                             {std::string(AchievementIds::achievement_achievement_medior_collector),
                              "Medior Collector", 0, false},
                             {std::string(AchievementIds::achievement_achievement_baloon_danger),
                              "Balloon Danger", 0, false}};
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_EQ(left->Text,
              "\u2605 Junior Collector\n    Collect 9 stars\n"
              "\u2606 Medior Collector\n    Collect 15 stars (12/15)");
    EXPECT_EQ(right->Text, "\u2606 Balloon Danger\n    Get past the first balloon");
    world->Host().SetPrefs(nullptr);  // the store ends with this test, the fixture's world after it
}

TEST_F(GameServicesScreenTest, ALongListTurnsPagesThatWrapAround) {
    auto& pageText = world->CreateEntity("Page", panel)->Add<UiText>();
    screen->PageText = Ref<UiText>(&pageText);
    screen->EntriesPerColumn = 1;
    service->achievements = {
        {"a1", "One", 0, false}, {"a2", "Two", 0, false}, {"a3", "Three", 0, false}};
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_EQ(pageText.Text, "1/2");
    EXPECT_EQ(left->Text, "\u2606 One");
    EXPECT_EQ(right->Text, "\u2606 Two");
    ASSERT_TRUE(world->Scheduling().CallOperation(*screen, "NextPage", std::monostate{}));
    EXPECT_EQ(pageText.Text, "2/2");
    EXPECT_EQ(left->Text, "\u2606 Three");
    EXPECT_EQ(right->Text, "");
    ASSERT_TRUE(world->Scheduling().CallOperation(*screen, "NextPage", std::monostate{}));
    EXPECT_EQ(left->Text, "\u2606 One");
    ASSERT_TRUE(world->Scheduling().CallOperation(*screen, "PreviousPage", std::monostate{}));
    EXPECT_EQ(left->Text, "\u2606 Three");
    // Closed and opened again, the list starts at its first page.
    service->CloseScreen();
    Frames(1);
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_EQ(pageText.Text, "1/2");
    // A list that fits one page shows no page count.
    service->CloseScreen();
    Frames(1);
    service->achievements.pop_back();
    GameServicesManager::ShowAchievementsUI(*world);
    Frames(1);
    EXPECT_EQ(pageText.Text, "");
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
    ASSERT_TRUE(world->Scheduling().CallOperation(*screen, "Close", std::monostate{}));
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
    bare.Host().SetBackPressed(true);
    bare.RunFrame(1.0f / 60);
    s.Close();
    EXPECT_FALSE(p->ActiveSelf());
}

}  // namespace
}  // namespace brasvel::test
