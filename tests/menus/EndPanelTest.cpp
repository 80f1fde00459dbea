// The win panel's star reveal, the star-total label, label colours by button state and the
// delayed animator.
#include <gtest/gtest.h>

#include "menus/AnimatorDelay.h"
#include "menus/ButtonLabelInteractableUpdater.h"
#include "menus/UpdateStarsNrOnEndPanel.h"
#include "menus/UpdateUITotalStars.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiText.h"
#include "tests/GameTestSupport.h"
#include "tests/TestNames.h"

namespace brasvel::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EndPanelTest : public GameWorldFixture {
  protected:
    // A win panel with `slots` star slots (each inactive, with an inactive effect child).
    Entity& MakePanel(int slots) {
        EntityRef panel = world->CreateEntity("WinPanel");
        panel->SetActive(false);
        EntityRef row = world->CreateEntity("StarsContainer", panel);
        for (int i = 0; i < slots; ++i) {
            EntityRef slot = world->CreateEntity("Slot", row);
            slot->Add<UiImage>().Sprite = AssetPath{"sprites/star_empty.png"};
            slot->SetActive(false);
            world->CreateEntity("Effect", slot)->SetActive(false);
        }
        panel->Add<UpdateStarsNrOnEndPanel>().FullStarImage = AssetPath{"sprites/star_full.png"};
        return *panel;
    }
    int Count(const char* clip) const {
        int n = 0;
        for (const auto& p : Played()) n += p == clip;
        return n;
    }
    void RunSeconds(float s) {
        for (int i = 0; i < int(s / kFrame + 0.5f); ++i) world->RunFrame(kFrame);
    }
};

struct RevealCase {
    int stars;
    int slots;
    int shownWon;  // full images, effects and sounds
};

class StarRevealTest : public EndPanelTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(StarRevealTest, SlotsAppearAThirdOfASecondApartAndOnlyWonOnesSparkleAndSound) {
    const RevealCase c = GetParam();
    MakeGameWorld(7);
    AddSoundManager({"GainStar1"});
    world->RunFrame(kFrame);
    LightCollision::Flags(*world).NrOfStarsCollected = c.stars;
    Entity& panel = MakePanel(c.slots);
    panel.SetActive(true);
    Entity& row = *panel.FindChild("StarsContainer");
    auto shown = [&] {
        int n = 0;
        for (size_t i = 0; i < row.ChildCount(); ++i) n += row.Child(i)->ActiveSelf();
        return n;
    };
    world->RunFrame(kFrame);  // the panel's first frame
    for (int i = 0; i < c.slots; ++i) {
        const bool full = row.Child(i)->Get<UiImage>()->Sprite.path == "sprites/star_full.png";
        EXPECT_EQ(full, i < c.shownWon) << "slot " << i;
    }
    EXPECT_EQ(shown(), 0);
    RunSeconds(0.28f);
    EXPECT_EQ(shown(), 0);
    const int expectAfter[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        RunSeconds(0.3f);
        EXPECT_EQ(shown(), std::min(expectAfter[k], c.slots)) << "after " << (k + 1) * 0.3f;
    }
    RunSeconds(1.0f);
    int effects = 0;
    for (size_t i = 0; i < row.ChildCount(); ++i) effects += row.Child(i)->Child(0)->ActiveSelf();
    EXPECT_EQ(effects, c.shownWon);
    EXPECT_EQ(Count("GainStar1"), c.shownWon);
}

// Counts 0..3, one above the slots (clamped, no read past the children) and a short row.
INSTANTIATE_TEST_SUITE_P(Counts, StarRevealTest,
                         ::testing::Values(RevealCase{0, 3, 0}, RevealCase{1, 3, 1},
                                           RevealCase{2, 3, 2}, RevealCase{3, 3, 3},
                                           RevealCase{4, 3, 3}, RevealCase{-1, 3, 0},
                                           RevealCase{3, 2, 2}),
                         [](const ::testing::TestParamInfo<RevealCase>& info) {
                             return "Stars" + NamePart(std::to_string(info.param.stars)) +
                                    "_Slots" + std::to_string(info.param.slots);
                         });

TEST_F(EndPanelTest, ThePausedRevealWaits) {
    MakeGameWorld(7);
    AddSoundManager({"GainStar1"});
    world->RunFrame(kFrame);
    LightCollision::Flags(*world).NrOfStarsCollected = 2;
    Entity& panel = MakePanel(3);
    panel.SetActive(true);
    world->SetTimeScale(0);
    RunSeconds(2);
    EXPECT_FALSE(panel.FindChild("StarsContainer")->Child(0)->ActiveSelf());
    world->SetTimeScale(1);
    RunSeconds(1);
    EXPECT_TRUE(panel.FindChild("StarsContainer")->Child(2)->ActiveSelf());
}

TEST_F(EndPanelTest, TotalStarsLabelFollowsTheStoreEachFrame) {
    MakeGameWorld(0);
    EntityRef label = world->CreateEntity("Label");
    UiText& text = label->Add<UiText>();
    label->Add<UpdateUITotalStars>().TextNrStars = Ref<UiText>(&text);
    world->RunFrame(kFrame);
    EXPECT_EQ(text.Text, "0/135");
    prefs.SetInt("TotalNumberOfStars", 42);
    world->RunFrame(kFrame);
    EXPECT_EQ(text.Text, "42/135");
}

TEST_F(EndPanelTest, LabelTakesTheColourOfItsButtonsStateOnTheNextFrame) {
    MakeGameWorld(0);
    EntityRef e = world->CreateEntity("Button");
    UiButton& button = e->Add<UiButton>();
    UiText& text = e->Add<UiText>();
    auto& updater = e->Add<ButtonLabelInteractableUpdater>();
    updater.Button = Ref<UiButton>(&button);
    updater.EnabledColor = {0, 1, 0, 1};
    updater.EnhancedColor = {0, 0, 1, 1};
    updater.DisabledColor = {1, 0, 0, 1};
    button.SetInteractable(false);
    world->RunFrame(kFrame);
    EXPECT_EQ(text.Tint, (Color{1, 0, 0, 1}));
    button.SetInteractable(true);
    world->RunFrame(kFrame);
    EXPECT_EQ(text.Tint, (Color{0, 1, 0, 1}));
    updater.Enhanced = true;
    world->RunFrame(kFrame);
    EXPECT_EQ(text.Tint, (Color{0, 0, 1, 1}));
}

TEST_F(EndPanelTest, AnimatorDelayEnablesOnceAfterTheDelayWithOneScheduledCall) {
    MakeGameWorld(0);
    EntityRef e = world->CreateEntity("Anim");
    Animator& animator = e->Add<Animator>();
    animator.SetEnabled(false);
    auto& delay = e->Add<AnimatorDelay>();
    delay.DelayedAnimator = Ref<Animator>(&animator);
    delay.InvokeAfterTimeAmount = 0.5f;
    RunSeconds(0.4f);
    EXPECT_FALSE(animator.IsEnabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(animator.IsEnabled());
    // Switched off again by the scene, it stays off: no calls piled up behind the first.
    animator.SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_FALSE(animator.IsEnabled());
}

}  // namespace
}  // namespace brasvel::test
