#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace brasvel::test {
namespace {

struct Screen {
    int w, h;
};

class UiLayoutScreens : public UiFixture, public ::testing::WithParamInterface<Screen> {};

// A 1280x720 canvas matched halfway: the scale is the geometric mean of the two ratios.
TEST_P(UiLayoutScreens, StretchedAndCornerAnchoredRectsFollowTheScreen) {
    const auto [W, H] = GetParam();
    MakeUiWorld(W, H);
    Entity& canvas = Canvas();
    const float s = std::sqrt((W / 1280.0f) * (H / 720.0f));

    // Stretched over the whole canvas with a 20-pixel margin.
    Entity& panel = Element("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40}});
    // Pinned 10 pixels in from the top-right corner.
    Entity& close = Element("Close", canvas, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    // Pinned 10 pixels in from the bottom-left corner.
    Entity& back = Element("Back", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 100}});
    // Centred in the panel, shifted right and up, with a stretched bar along its bottom edge.
    Entity& title =
        Element("Title", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 30}, {300, 80}});
    Entity& bar = Element("Bar", panel, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}});
    ui->Layout(*world);

    EXPECT_NEAR(canvas.Get<UiCanvas>()->ScaleFactor(), s, 1e-4f);
    ExpectRect(panel.Get<UiRect>()->Screen(), 20 * s, 20 * s, W - 40 * s, H - 40 * s);
    ExpectRect(close.Get<UiRect>()->Screen(), W - 110 * s, 10 * s, 100 * s, 50 * s);
    ExpectRect(back.Get<UiRect>()->Screen(), 10 * s, H - 110 * s, 200 * s, 100 * s);
    ExpectRect(title.Get<UiRect>()->Screen(), W / 2.0f + 50 * s - 150 * s,
               H / 2.0f - 30 * s - 40 * s, 300 * s, 80 * s);
    ExpectRect(bar.Get<UiRect>()->Screen(), 20 * s, H - 20 * s - 5 * s - 30 * s, W - 40 * s,
               30 * s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiLayoutScreens,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{800, 600},
                                           Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

TEST(UiCanvasScaleTest, MatchPicksWidthHeightOrTheirLogBlend) {
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1280, 720}, 0, 720, 1280), 720 / 1280.0f);
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1280, 720}, 1, 720, 1280), 1280 / 720.0f);
    EXPECT_NEAR(UiLayout::CanvasScale({1280, 720}, 0.5f, 720, 1280), 1.0f, 1e-6f);
    EXPECT_NEAR(UiLayout::CanvasScale({1280, 720}, 0.25f, 2560, 720), std::pow(2.0f, 0.75f), 1e-5f);
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({0, 720}, 0.5f, 1280, 720), 1) << "no reference";
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1280, 720}, 0.5f, 0, 0), 1) << "no screen";
}

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, LocalScaleScalesARectAndItsChildrenAboutThePivot) {
    MakeUiWorld(1280, 720);
    Entity& canvas = Canvas();
    // Bottom-left pivot at the screen centre: scaling grows it up and to the right.
    Entity& box = Element("Box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 50}});
    Entity& inner = Element("Inner", box, {{1, 1}, {1, 1}, {1, 1}, {}, {20, 10}});
    box.SetLocalScale({2, 3, 1});
    ui->Layout(*world);
    ExpectRect(box.Get<UiRect>()->Screen(), 640, 360 - 150, 200, 150);
    // The inner rect sits in the box's top-right corner and is scaled with it.
    ExpectRect(inner.Get<UiRect>()->Screen(), 640 + 200 - 40, 360 - 150, 40, 30);
}

TEST_F(UiLayoutTest, EntitiesWithoutARectFillTheirParentAndInactiveOnesAreSkipped) {
    MakeUiWorld(1280, 720);
    Entity& canvas = Canvas();
    Entity& group = *world->CreateEntity("Group", canvas.Ref());
    Entity& corner = Element("Corner", group, {{0, 1}, {0, 1}, {0, 1}, {}, {64, 64}});
    Entity& hidden = Element("Hidden", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    hidden.SetActive(false);
    ui->Layout(*world);
    ExpectRect(corner.Get<UiRect>()->Screen(), 0, 0, 64, 64);
    ExpectRect(hidden.Get<UiRect>()->Screen(), 0, 0, 0, 0);
    EXPECT_EQ(ui->LastLayout().Elements().size(), 3u) << "canvas, group, corner";
}

TEST_F(UiLayoutTest, FollowsAScreenResizeAtTheNextFrame) {
    MakeUiWorld(1280, 720);
    Entity& canvas = Canvas("Canvas", 0, 1.0f);  // scale by height
    Entity& right = Element("Right", canvas, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {100, 100}});
    world->RunFrame(1.0f / 60);
    ExpectRect(right.Get<UiRect>()->Screen(), 1180, 310, 100, 100);
    world->Host().SetScreenSize(2560, 720);
    world->RunFrame(1.0f / 60);
    ExpectRect(right.Get<UiRect>()->Screen(), 2460, 310, 100, 100);
}

}  // namespace
}  // namespace brasvel::test
