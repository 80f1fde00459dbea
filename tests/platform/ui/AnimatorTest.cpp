#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace brasvel::test {
namespace {

// A screen fader with three clips: a fade, a hide that switches a child off and darkens a
// grandchild's label, and a looping slide; plus a second, unscaled animator on "Spinner" and
// a third one, disabled in the scene, that plays its default clip once enabled.
constexpr const char* kScene = R"({"version": 1, "entities": [
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Fader", "components": [
      {"type": "UiRect"}, {"type": "UiImage", "Color": [0, 0, 0, 0]},
      {"type": "Animator", "Clips": [
        {"name": "fade", "trigger": "endSceneFade", "duration": 0.5,
         "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
        {"name": "hide", "trigger": "hidePanel", "duration": 0.3, "tracks": [
          {"path": "Panel", "property": "active", "keys": [[0, 1], [0.3, 0]]},
          {"path": "Panel/Label", "property": "r", "keys": [[0.3, 0], [0, 1]]}]},
        {"name": "slide", "duration": 1, "loop": true, "tracks": [
          {"property": "x", "keys": [[0, 0], [1, 100]]},
          {"property": "scaleX", "keys": [[0, 1], [1, 3]]}]}]}],
     "children": [{"name": "Panel", "children": [
       {"name": "Label", "components": [{"type": "UiText"}]}]}]},
    {"name": "Spinner", "position": [5, 0], "components": [
      {"type": "Animator", "UnscaledTime": true, "DefaultClip": "move", "Clips": [
        {"name": "move", "duration": 1, "tracks": [{"property": "x", "keys": [[0, 0], [1, 10]]}]}]}]},
    {"name": "Coin", "components": [
      {"type": "UiText", "Color": [1, 1, 1, 0]},
      {"type": "Animator", "enabled": false, "DefaultClip": "show", "Clips": [
        {"name": "show", "trigger": "ShowCoinUI", "duration": 0.2,
         "tracks": [{"property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}]}]}]}]})";

class AnimatorTest : public UiFixture {
  protected:
    AnimatorTest() {
        assets.Write("scenes/A.json", kScene);
        MakeUiWorld();
        EXPECT_TRUE(world->Director().LoadSceneNow(0));
        fader = world->Find("Fader").Get();
        animator = fader->Get<Animator>();
    }
    void Seconds(float s) {
        const int frames = static_cast<int>(s / 0.05f + 0.5f);
        for (int i = 0; i < frames; ++i) world->RunFrame(0.05f);
    }
    float Alpha() const { return fader->Get<UiImage>()->Tint.a; }

    Entity* fader = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AFadeTriggerRunsItsClipAndHoldsTheLastValue) {
    Seconds(0.2f);
    EXPECT_EQ(Alpha(), 0) << "nothing plays before the trigger";
    EXPECT_TRUE(animator->SetTrigger("endSceneFade"));
    EXPECT_EQ(animator->CurrentClip(), "fade");
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.5f);
}

TEST_F(AnimatorTest, ActiveKeysStepAndChildPathsReachInactiveEntities) {
    Entity* panel = fader->FindChild("Panel").Get();
    UiText* label = fader->FindChild("Panel/Label")->Get<UiText>();
    ASSERT_TRUE(animator->SetTrigger("hidePanel"));
    Seconds(0.15f);
    EXPECT_TRUE(panel->ActiveSelf()) << "an active key holds until the next key";
    EXPECT_NEAR(label->Tint.r, 0.5f, 1e-4f) << "keys were sorted by time";
    Seconds(0.2f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(label->Tint.r, 0) << "applied below an inactive entity";
}

TEST_F(AnimatorTest, UnknownTriggersAndClipsAreRefused) {
    ASSERT_TRUE(animator->SetTrigger("endSceneFade"));
    EXPECT_FALSE(animator->SetTrigger("EndSceneFade"));
    EXPECT_FALSE(animator->SetTrigger(""));
    EXPECT_FALSE(animator->Play("nope"));
    EXPECT_FALSE(animator->SetTrigger("slide")) << "a clip name is not a trigger";
    EXPECT_EQ(animator->CurrentClip(), "fade");
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsScaledAnimatorsOnly) {
    Entity* spinner = world->Find("Spinner").Get();
    ASSERT_TRUE(animator->SetTrigger("endSceneFade"));
    Seconds(0.1f);
    const float alpha = Alpha();
    const float x = spinner->LocalPosition().x;
    world->SetTimeScale(0);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    EXPECT_NEAR(spinner->LocalPosition().x, x + 2, 1e-4f) << "no UiRect: the local position";
    world->SetTimeScale(1);
    Seconds(0.1f);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStartsItsDefaultClipWhenEnabled) {
    Entity* coin = world->Find("Coin").Get();
    auto* coinAnimator = coin->Get<Animator>();
    Seconds(0.3f);
    EXPECT_EQ(coinAnimator->CurrentClip(), "");
    EXPECT_EQ(coin->Get<UiText>()->Tint.a, 0);
    coinAnimator->SetEnabled(true);
    EXPECT_EQ(coinAnimator->CurrentClip(), "show");
    Seconds(0.1f);
    EXPECT_NEAR(coin->Get<UiText>()->Tint.a, 0.5f, 1e-4f);

    // A trigger set while disabled starts on enable instead of the default clip.
    coinAnimator->SetEnabled(false);
    ASSERT_TRUE(animator->Play("slide"));
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->SetTrigger("endSceneFade"));
    Seconds(0.2f);
    EXPECT_EQ(Alpha(), 0) << "not live: nothing applied";
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentClip(), "fade");
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ALoopWrapsAndMovesTheRectAndScale) {
    ASSERT_TRUE(animator->Play("slide"));
    Seconds(1.25f);
    EXPECT_NEAR(fader->Get<UiRect>()->Position.x, 25, 1e-3f);
    EXPECT_NEAR(fader->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, BadClipsFailTheSceneWithTheReason) {
    struct Case {
        const char* clip;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"name": "a", "tracks": [{"property": "rotation", "keys": [[0, 1]]}]})",
         "unknown animated property \"rotation\""},
        {R"({"name": "a", "tracks": [{"property": "x", "keys": [[0, 1, 2]]}]})",
         "a key is [time, value]"},
        {R"({"name": "a", "tracks": [{"property": "x", "keys": []}]})", "a track needs \"keys\""},
        {R"({"name": "a", "durration": 1})", "a clip has no key \"durration\""},
        {R"({"name": "a", "duration": -1})", "duration is a number of seconds"},
        {R"({"trigger": "t"})", "a clip needs a \"name\""},
    };
    for (const Case& c : cases) {
        log.ClearCaptured();
        assets.Write("scenes/B.json",
                     std::string(R"({"version": 1, "entities": [{"name": "X", "components": [)"
                                 R"({"type": "Animator", "Clips": [)") +
                         c.clip + "]}]}]}");
        EXPECT_FALSE(world->Director().LoadSceneNow(1)) << c.clip;
        bool found = false;
        for (const std::string& line : log.Captured())
            found = found || line.find(c.reason) != std::string::npos;
        EXPECT_TRUE(found) << c.clip << " should say " << c.reason;
    }
}

}  // namespace
}  // namespace brasvel::test
