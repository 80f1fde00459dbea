// Screen and world conversions of the orthographic camera at landscape and portrait sizes.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Camera2D.h"

namespace brasvel::test {
namespace {

struct Screen {
    int width, height;
};

class Camera2DTest : public ::testing::TestWithParam<Screen> {};

TEST_P(Camera2DTest, CornersCentreAndRoundTrip) {
    const Screen s = GetParam();
    const Camera2D camera({3, -2}, 5, s.width, s.height);
    const float aspect = float(s.width) / float(s.height);
    const float w = float(s.width), h = float(s.height);

    // The centre pixel is the camera position; the view is 2*size high, 2*size*aspect wide.
    EXPECT_NEAR(camera.ScreenToWorld({w / 2, h / 2}).x, 3, 1e-4f);
    EXPECT_NEAR(camera.ScreenToWorld({w / 2, h / 2}).y, -2, 1e-4f);
    Vec2 topLeft = camera.ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, 3 - 5 * aspect, 1e-4f);
    EXPECT_NEAR(topLeft.y, -2 + 5, 1e-4f);  // pixel y down, world y up
    Vec2 bottomRight = camera.ScreenToWorld({w, h});
    EXPECT_NEAR(bottomRight.x, 3 + 5 * aspect, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -2 - 5, 1e-4f);
    EXPECT_NEAR(camera.HalfExtents().x, 5 * aspect, 1e-4f);

    // A world unit is the same number of pixels across and down: no stretching.
    Vec2 origin = camera.WorldToScreen({3, -2});
    Vec2 right = camera.WorldToScreen({4, -2});
    Vec2 up = camera.WorldToScreen({3, -1});
    EXPECT_NEAR(right.x - origin.x, h / 10, 1e-3f);
    EXPECT_NEAR(origin.y - up.y, h / 10, 1e-3f);

    for (Vec2 px : {Vec2{0, 0}, Vec2{w, h}, Vec2{17.5f, h - 3}, Vec2{w / 3, h / 7}}) {
        Vec2 back = camera.WorldToScreen(camera.ScreenToWorld(px));
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Camera2DTest,
                         ::testing::Values(Screen{1024, 768}, Screen{1920, 1080},
                                           Screen{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Camera2DValues, InvalidSettingsAreIgnored) {
    Camera2D camera({1, 1}, 4, 800, 600);
    camera.SetSize(0);
    camera.SetSize(-3);
    camera.SetSize(std::numeric_limits<float>::quiet_NaN());
    camera.SetPosition({std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(camera.Size(), 4);
    EXPECT_EQ(camera.Position(), (Vec2{1, 1}));
    camera.SetScreenSize(0, -5);  // a minimised window
    EXPECT_TRUE(IsFinite(camera.ScreenToWorld({10, 10})));
    EXPECT_TRUE(IsFinite(camera.WorldToScreen({10, 10})));
}

}  // namespace
}  // namespace brasvel::test
