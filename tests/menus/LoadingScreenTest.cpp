// The loading bar: fills by the frame delta over the time left, clamps at full, hides its panel
// about 1.5 s of scaled time plus one frame after it began, and stands still at time scale 0.
#include <vector>

#include "menus/LoadingScreen.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

class LoadingScreenTest : public MenuFixture {
  protected:
    LoadingScreenTest() { types.Register<LoadingScreen>(); }

    void Build(bool withImage = true) {
        MakeMenuWorld();
        panel = &NewEntity("LoadingPanel");
        Entity& bar = NewEntity("Bar");
        image = &bar.Add<UiImage>();
        image->Fill = ImageFill::Horizontal;
        image->SetFillAmount(0);
        screen = &panel->Add<LoadingScreen>();
        screen->LoadingPanel = panel;
        if (withImage) screen->ProgressImage = image;
    }

    // Frames run until the panel hides (the frame that hid it included), at most `limit`.
    int FramesUntilHidden(float dt, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1, dt);
            if (!panel->ActiveSelf()) return n;
        }
        return -1;
    }

    Entity* panel = nullptr;
    UiImage* image = nullptr;
    LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, PanelHidesAboutOneAndAHalfSecondsPlusOneFrameAfterTheStart) {
    // The task starts (and takes its first step) in frame 1.
    for (float dt : {1.0f / 16, 1.0f / 60, 1.0f / 30, 0.1f}) {
        SCOPED_TRACE(dt);
        Build();
        const int hidden = FramesUntilHidden(dt);
        ASSERT_GT(hidden, 0);
        // The step that takes the time left below 0 runs when at least 1.5 s minus one frame
        // has passed since the start; the panel hides in the frame after it.
        const float sinceStart = static_cast<float>(hidden - 1) * dt;
        EXPECT_GE(sinceStart, 1.5f - 1e-4f);
        EXPECT_LE(sinceStart, 1.5f + dt + 1e-4f);
    }
    // With a delta that divides 1.5 exactly the count is exact: the time left reaches 0 after
    // 24 frames, which is not yet "below 0", so one more step runs and frame 26 hides.
    Build();
    EXPECT_EQ(FramesUntilHidden(1.0f / 16), 26);
}

TEST_F(LoadingScreenTest, FillGrowsByDeltaOverTimeLeftAndIsClampedAtFull) {
    Build();
    const float dt = 1.0f / 16;
    // Step n adds dt / (1.5 - n dt) = 1 / (24 - n).
    float expected = 0;
    bool reachedFull = false;
    for (int n = 1; n <= 23; ++n) {
        SCOPED_TRACE(n);
        Frames(1, dt);
        expected = std::min(1.0f, expected + 1.0f / static_cast<float>(24 - n));
        EXPECT_NEAR(image->FillAmount(), expected, 1e-5f);
        EXPECT_LE(image->FillAmount(), 1.0f);
        reachedFull = reachedFull || image->FillAmount() == 1.0f;
        EXPECT_TRUE(panel->ActiveSelf());
    }
    EXPECT_TRUE(reachedFull);
}

TEST_F(LoadingScreenTest, BarStaysFullInItsLastFramesInsteadOfEmptying) {
    Build();
    const float dt = 1.0f / 16;
    while (panel->ActiveSelf()) {
        Frames(1, dt);
        if (image->FillAmount() == 1.0f) break;
    }
    // From the first full frame until the panel hides, the bar never drops.
    while (panel->ActiveSelf()) {
        EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
        Frames(1, dt);
    }
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(LoadingScreenTest, TimeScaleZeroHoldsBarAndPanel) {
    Build();
    Frames(10);
    const float fill = image->FillAmount();
    ASSERT_GT(fill, 0.0f);
    ASSERT_LT(fill, 1.0f);
    world->SetTimeScale(0);
    Frames(600);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(image->FillAmount(), fill);
    EXPECT_TRUE(log.Captured().empty());
    world->SetTimeScale(1);
    // 10 frames of 1/60 were already spent.
    const int hidden = FramesUntilHidden(1.0f / 60);
    EXPECT_GE(hidden, 80);
    EXPECT_LE(hidden, 82);
}

TEST_F(LoadingScreenTest, WithoutProgressImageThePanelStillHides) {
    Build(/*withImage=*/false);
    EXPECT_EQ(FramesUntilHidden(1.0f / 16), 26);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace brasvel::test
