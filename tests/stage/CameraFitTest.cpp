// The camera size and the background picture by the screen's shape: both tables with their
// own band edges, the narrow bands where they disagree, portrait and empty screens untouched,
// and backgrounds on UI images and world sprites alike.
#include <gmock/gmock.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "stage/CameraSizeManager.h"
#include "stage/ChangeBackgroundImageHelper.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

constexpr float kStart = 9;  // the scene's own size, kept where no band applies

class CameraFitTest : public StageFixture {
  protected:
    CameraFitTest() {
        camera->Get<Camera>()->OrthographicSize = kStart;
        auto& sizes = camera->Add<CameraSizeManager>();
        sizes.Camera5x4_value = 1;
        sizes.Camera4x3_value = 2;
        sizes.Camera16x10_value = 3;
        sizes.Camera16x9_value = 4;
        worldBackground = world->CreateEntity("Background");
        worldBackground->Add<SpriteRenderer>().Sprite = {"start.png"};
        uiBackground = world->CreateEntity("UiBackground");
        uiBackground->Add<UiImage>().Sprite = {"start.png"};
        gone = world->CreateEntity("Gone");
        auto& helper = world->CreateEntity("Helper")->Add<ChangeBackgroundImageHelper>();
        helper.BackgroundImages = {worldBackground, gone, uiBackground};
        helper.Image5x4 = {"5x4.png"};
        helper.Image4x3 = {"4x3.png"};
        helper.Image16x10 = {"16x10.png"};
        helper.Image16x9 = {"16x9.png"};
        world->Destroy(gone);
    }
    float Size() const { return camera->Get<Camera>()->OrthographicSize; }
    std::string Picture() const { return worldBackground->Get<SpriteRenderer>()->Sprite.path; }
    std::string UiPicture() const { return uiBackground->Get<UiImage>()->Sprite.path; }

    EntityRef worldBackground, uiBackground, gone;
};

struct ScreenCase {
    int width, height;
    float size;           // the camera's size for this screen
    const char* picture;  // the background's picture
};

// Screens chosen for the ratio their float division gives, around every band edge.
const ScreenCase kScreens[] = {
    {1280, 1024, 1, "5x4.png"},    // 1.25
    {1024, 768, 2, "4x3.png"},     // 1.3333334
    {1280, 800, 3, "16x10.png"},   // 1.6
    {1920, 1080, 4, "16x9.png"},   // 1.7777778
    {2160, 1080, 4, "16x9.png"},   // 2.0
    {1500, 1000, 2, "4x3.png"},    // 3:2
    {1700, 1000, 4, "16x9.png"},   // 1.7, between 16:10 and 16:9
    {1245, 1000, 1, "start.png"},  // 1.245: the camera's 5:4, below the picture's
    {1240, 1000, 1, "start.png"},  // 1.24: the camera's lowest edge, inclusive
    {1239, 1000, kStart, "start.png"},
    {13315, 10000, 2, "5x4.png"},         // 1.3315: camera 4:3, picture still 5:4
    {1330, 1000, 2, "5x4.png"},           // 1.33
    {15995, 10000, 3, "4x3.png"},         // 1.5995: camera 16:10, picture still 4:3
    {1599, 1000, 3, "4x3.png"},           // 1.599
    {16777778, 10000000, 4, "16x9.png"},  // 1.6777778, both edges inclusive
    {16777, 10000, 3, "16x10.png"},       // just under
    {720, 1280, kStart, "start.png"},     // portrait
    {1000, 1000, kStart, "start.png"},    // square
};

TEST_F(CameraFitTest, EachScreenGetsTheSizeAndPictureOfItsBand) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each case from the scene's own values, so a band that sets nothing shows as such.
        camera->Get<Camera>()->OrthographicSize = kStart;
        worldBackground->Get<SpriteRenderer>()->Sprite = {"start.png"};
        uiBackground->Get<UiImage>()->Sprite = {"start.png"};
        world->Host().SetScreenSize(c.width, c.height);
        Frames(1, kDt);
        EXPECT_EQ(Size(), c.size);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(UiPicture(), c.picture);
    }
}

TEST_F(CameraFitTest, AResizeTakesEffectOnTheNextFrameAndAnEmptyWindowChangesNothing) {
    world->Host().SetScreenSize(1280, 800);
    Frames(1, kDt);
    world->Host().SetScreenSize(1024, 768);
    Frames(1, kDt);
    EXPECT_EQ(Size(), 2);
    EXPECT_EQ(Picture(), "4x3.png");
    // Minimised: no width or no height.
    for (auto [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{0, 0}}) {
        world->Host().SetScreenSize(w, h);
        Frames(1, kDt);
        EXPECT_EQ(Size(), 2);
        EXPECT_EQ(Picture(), "4x3.png");
    }
}

TEST_F(CameraFitTest, WithoutACameraOrAPictureNothingBreaks) {
    camera->Get<CameraSizeManager>()->Camera16x9_value = 0;  // a slip in the scene
    world->Find("Helper")->Get<ChangeBackgroundImageHelper>()->Image16x9 = {};
    world->Host().SetScreenSize(1920, 1080);
    Frames(1, kDt);
    EXPECT_EQ(Size(), kStart);
    EXPECT_EQ(Picture(), "start.png");

    EntityRef bare = world->CreateEntity("Bare");
    bare->Add<CameraSizeManager>();  // no camera on its entity
    Frames(2, kDt);
    EXPECT_TRUE(bare);
}

}  // namespace
}  // namespace brasvel::test
