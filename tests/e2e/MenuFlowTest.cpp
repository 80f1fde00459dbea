// The menu scene as a player meets it: the loading bar of the first visit, and the whole first
// loop driven by real pointer input through the UI (Play, the first chapter, level 1, the winning
// line, the win panel's menu button) back to a menu that opens on the chapters and shows the
// progress just made; the back key going up the panels; the service screen.
#include <gmock/gmock.h>

#include "frame/PrefKeys.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

bool Shown(GameRun& run, const char* name) {
    return static_cast<bool>(run.Find(name));
}

TEST(MenuFlowTest, FirstVisitShowsTheLoadingBarForAboutOneAndAHalfSeconds) {
    TempDir data;
    GameRun run(data.Path(), "MainMenu");
    ASSERT_TRUE(run.Started());
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "LoadingPanel"));
    EXPECT_TRUE(Shown(run, "MainMenuPanel"));
    EXPECT_FALSE(Shown(run, "ChaptersPanel"));
    UiImage* bar = run.Find("LoadingBarFill")->Get<UiImage>();
    float last = bar->FillAmount();
    bool rising = true;
    const int hidden = run.FramesUntil(
        [&] {
            if (!Shown(run, "LoadingPanel")) return true;
            rising = rising && bar->FillAmount() >= last;
            last = bar->FillAmount();
            return false;
        },
        200);
    // 1.5 s of 1/60 s frames after the first one, plus the frame that hides it.
    EXPECT_GE(hidden + 1, 90);
    EXPECT_LE(hidden + 1, 92);
    EXPECT_TRUE(rising);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_TRUE(Shown(run, "MainMenuPanel"));
}

TEST(MenuFlowTest, WholeLoopFromTheMenuIntoLevel1AndBackOpensOnTheChapters) {
    TempDir data;
    GameRun run(data.Path(), "MainMenu", "loop_menu_level01.txt");
    ASSERT_TRUE(run.Started());
    // Play, the first chapter and level 1's button, each clicked through the UI.
    const int inLevel =
        run.FramesUntil([&] { return run.GetWorld().ActiveSceneName() == "Level01"; }, 400);
    ASSERT_GT(inLevel, 0) << "level 1 never loaded";
    EXPECT_TRUE(run.Logged("YEss!"));  // the fade ran before the load
    const int won = run.FramesUntil([&] { return run.Logged("Level Won!"); }, 600);
    ASSERT_GT(won, 0) << "level 1 was not won";
    const int back =
        run.FramesUntil([&] { return run.GetWorld().ActiveSceneName() == "MainMenu"; }, 400);
    ASSERT_GT(back, 0) << "the win panel's menu button did not lead back";
    run.Frames(2);

    EXPECT_TRUE(Shown(run, "ChaptersPanel"));
    EXPECT_FALSE(Shown(run, "MainMenuPanel"));
    EXPECT_FALSE(Shown(run, "LoadingPanel"));
    // The progress of the win, as the menu shows it once the chapter's panel is open (its level
    // buttons read the progress on their first frame, which comes when they are first shown).
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0), 3);
    WorldEngine& world = run.GetWorld();
    auto button = [&](const char* name) -> Entity* {
        Entity* found = nullptr;
        world.ForEachEntity([&](Entity& e) {
            if (!found && e.Name() == name) found = &e;
        });
        return found;
    };
    run.Find("Chapter1Button")->Get<UiButton>()->Click();
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "Chapter1Levels"));
    ASSERT_NE(button("Level01Button"), nullptr);
    EXPECT_TRUE(button("Level01Button")->Get<UiButton>()->IsInteractable());
    EXPECT_TRUE(button("Level02Button")->Get<UiButton>()->IsInteractable());
    EXPECT_FALSE(button("Level03Button")->Get<UiButton>()->IsInteractable());
    EntityRef stars = button("Level01Button")->FindChild("StarsContainer");
    ASSERT_TRUE(stars);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(stars->Child(i)->Get<UiImage>()->Sprite.path, "sprites/star_full.png");
    EntityRef stars2 = button("Level02Button")->FindChild("StarsContainer");
    EXPECT_EQ(stars2->Child(0)->Get<UiImage>()->Sprite.path, "sprites/star_empty.png");
}

TEST(MenuFlowTest, BackKeyGoesUpFromALevelPanelToTheMainMenu) {
    TempDir data;
    GameRun run(data.Path(), "MainMenu");
    run.Frames(100);  // past the loading bar
    run.Find("PlayButton")->Get<UiButton>()->Click();
    run.Frames(1);
    run.Find("Chapter1Button")->Get<UiButton>()->Click();
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "Chapter1Levels"));
    auto back = [&] {
        run.GetWorld().Host().SetBackPressed(true);
        run.GetWorld().RunFrame(Host::kHeadlessFrameTime);
        run.GetWorld().Host().SetBackPressed(false);
    };
    back();
    EXPECT_TRUE(Shown(run, "ChaptersPanel"));
    EXPECT_FALSE(Shown(run, "Chapter1Levels"));
    back();
    EXPECT_TRUE(Shown(run, "MainMenuPanel"));
    EXPECT_FALSE(Shown(run, "ChaptersPanel"));
}

TEST(MenuFlowTest, AchievementsButtonOpensTheGamesOwnListAndTheBackKeyClosesIt) {
    TempDir data;
    GameRun run(data.Path(), "MainMenu");
    run.Frames(100);
    run.Find("AchievementsButton")->Get<UiButton>()->Click();
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "GameServicesPanel"));
    ASSERT_TRUE(Shown(run, "ServicesTitle"));
    ASSERT_TRUE(Shown(run, "ServicesLeft"));
    EXPECT_EQ(run.Find("ServicesTitle")->Get<UiText>()->Text, "Achievements");
    const std::string left = run.Find("ServicesLeft")->Get<UiText>()->Text;
    EXPECT_THAT(left, ::testing::HasSubstr("Newbie\n    Win level 1 (0/1)"));
    // Sixteen of the thirty achievements on the first page, the arrows turn to the rest.
    EXPECT_EQ(run.Find("ServicesPage")->Get<UiText>()->Text, "1/2");
    run.Find("NextPage")->Get<UiButton>()->Click();
    run.Frames(1);
    EXPECT_EQ(run.Find("ServicesPage")->Get<UiText>()->Text, "2/2");
    EXPECT_THAT(run.Find("ServicesLeft")->Get<UiText>()->Text,
                ::testing::HasSubstr("Medior Collector\n    Collect 15 stars (0/15)"));
    run.GetWorld().Host().SetBackPressed(true);
    run.GetWorld().RunFrame(Host::kHeadlessFrameTime);
    run.GetWorld().Host().SetBackPressed(false);
    run.Frames(1);
    EXPECT_FALSE(Shown(run, "GameServicesPanel"));
    EXPECT_TRUE(Shown(run, "MainMenuPanel"));  // the key closed the list only

    run.Find("LeaderboardButton")->Get<UiButton>()->Click();
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "GameServicesPanel"));
    EXPECT_EQ(run.Find("ServicesTitle")->Get<UiText>()->Text, "Leaderboard");
    EXPECT_THAT(run.Find("ServicesLeft")->Get<UiText>()->Text,
                ::testing::HasSubstr("Stars Gained: "));
}

TEST(MenuFlowTest, SoundButtonsStoreTheChoiceTintItAndTheListenerFollowsNextFrame) {
    TempDir data;
    GameRun run(data.Path(), "MainMenu");
    run.Frames(100);
    auto* audio = run.GetWorld().Context().Find<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto tint = [&](const char* name) { return run.Find(name)->Get<UiImage>()->Tint; };
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(tint("SoundOnButton"), colors::White);
    EXPECT_EQ(tint("SoundOffButton"), grey);
    run.Find("SoundOffButton")->Get<UiButton>()->Click();
    EXPECT_EQ(run.Prefs().GetInt("UseSoundHelper", 1), 0);
    EXPECT_EQ(tint("SoundOnButton"), grey);
    EXPECT_EQ(tint("SoundOffButton"), colors::White);
    run.Frames(1);
    EXPECT_EQ(audio->GetListenerVolume(), 0.0f);
    run.Find("SoundOnButton")->Get<UiButton>()->Click();
    run.Frames(1);
    EXPECT_EQ(audio->GetListenerVolume(), 1.0f);
    // Any stored value but 0 shows and sounds "on".
    run.Prefs().SetInt("UseSoundHelper", 7);
    run.GetWorld().LoadScene(0);
    run.Frames(2);
    EXPECT_EQ(tint("SoundOnButton"), colors::White);
    EXPECT_EQ(audio->GetListenerVolume(), 1.0f);
}

}  // namespace
}  // namespace brasvel::test
