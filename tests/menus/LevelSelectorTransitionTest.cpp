// The level button's transition: "YEss!" and the fade trigger, then the load 0.5 s of scaled
// time later (held while paused); the instant loads; names outside the scene list refused.
#include <gmock/gmock.h>

#include <string>

#include "menus/LevelSelector.h"
#include "platform/ui/Animator.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

class LevelSelectorTransitionTest : public MenuFixture {
  protected:
    LevelSelectorTransitionTest() {
        types.Register<LevelSelector>();
        types.Register<Animator>();
        assets.Write("sprites/locked.png", "placeholder");
        assets.Write("sprites/unlocked.png", "placeholder");
    }

    // The menu scene from a file: a fader with the "endSceneFade" clip and one level button.
    LevelSelector& LoadMenu(bool withFader = true) {
        assets.Write("scenes/MainMenu.json",
                     std::string(R"({"version": 1, "entities": [
          {"name": "Fader", "components": [{"type": "Animator", "Clips": [{"name": "fadeOut",
             "trigger": "endSceneFade", "duration": 0.5, "tracks": []}]}]},
          {"name": "Level2Button", "components": [{"type": "UiButton", "OnClick": [{"target": "Level2Button",
              "component": "LevelSelector", "operation": "GoToLevel", "arg": "Level2"}]},
            {"type": "UiImage"},
            {"type": "LevelSelector", "ButtonId": 2, "LockedNormalSprite": "sprites/locked.png",
             "UnlockedSprite": "sprites/unlocked.png")") +
                         (withFader ? R"(, "TransitionAnimator": "Fader")" : "") + "}]}]}");
        WorldEngine& w = MakeMenuWorld();
        EXPECT_TRUE(w.Director().LoadSceneNow(0));
        Frames(1);
        log.ClearCaptured();
        return *w.Find("Level2Button")->Get<LevelSelector>();
    }
};

TEST_F(LevelSelectorTransitionTest, GoToLevelFadesThenLoadsHalfASecondLater) {
    LevelSelector& selector = LoadMenu();
    Animator* fader = world->Find("Fader")->Get<Animator>();
    // As the level button's own binding in the scene calls it.
    UiButton& button = *selector.GetEntity().Get<UiButton>();
    ASSERT_EQ(button.OnClick.size(), 1u);
    button.Click();
    EXPECT_EQ(log.Count("YEss!"), 1);
    EXPECT_EQ(fader->CurrentClip(), "fadeOut");
    const float dt = 1.0f / 16;  // eight frames make exactly 0.5 s
    Frames(7, dt);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    Frames(1, dt);
    EXPECT_EQ(world->ActiveSceneName(), "Level2");
    EXPECT_EQ(world->ActiveSceneIndex(), 2);
}

TEST_F(LevelSelectorTransitionTest, GoToLevelWaitsWhileTimeScaleIsZero) {
    LevelSelector& selector = LoadMenu();
    selector.GoToLevel("Level3");
    world->SetTimeScale(0);
    Frames(300);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    world->SetTimeScale(1);
    Frames(7, 1.0f / 16);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    Frames(1, 1.0f / 16);
    EXPECT_EQ(world->ActiveSceneName(), "Level3");
}

TEST_F(LevelSelectorTransitionTest, GoToLevelWithoutFaderLoadsSilently) {
    LevelSelector& selector = LoadMenu(/*withFader=*/false);
    selector.GoToLevel("Level1");
    Frames(8, 1.0f / 16);
    EXPECT_EQ(world->ActiveSceneName(), "Level1");
    EXPECT_EQ(log.Count("YEss!"), 0);
}

TEST_F(LevelSelectorTransitionTest, ResetAndMainMenuLoadAtTheEndOfThisFrame) {
    LevelSelector& selector = LoadMenu();
    ASSERT_TRUE(
        world->Scheduling().CallOperation(selector, "ResetCurrentLevel", std::string("Level3")));
    Frames(1);
    EXPECT_EQ(world->ActiveSceneName(), "Level3");

    // From the menu itself: the scene is loaded anew, so its entities are fresh ones.
    LevelSelector& again = LoadMenu();
    EntityRef before = world->Find("Level2Button");
    ASSERT_TRUE(world->Scheduling().CallOperation(again, "GoToMainMenu", {}));
    Frames(1);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(before);
    EXPECT_TRUE(world->Find("Level2Button"));
    EXPECT_EQ(log.Count("YEss!"), 0);
}

TEST_F(LevelSelectorTransitionTest, NamesOutsideTheSceneListAreRefused) {
    LevelSelector& selector = LoadMenu();
    selector.GoToLevel("../../etc/passwd");
    selector.ResetCurrentLevel("Level99");
    Frames(40);  // past the transition's half second
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    EXPECT_EQ(Lines("Scene not in the scene list: ").size(), 2u);
}

}  // namespace
}  // namespace brasvel::test
