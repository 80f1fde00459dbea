// The camera component's view: the ortho size on wide screens, a taller view on narrow ones
// when a minimum visible width is set, and screen/world conversions that agree with it.
#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

class CameraTest : public WorldFixture {};

TEST_F(CameraTest, MinimumVisibleWidthWidensOnlyNarrowScreens) {
    struct Case {
        int w, h;
        float expectedSize;
    };
    WorldEngine& w = MakeWorld();
    auto& camera = w.CreateEntity("Main Camera")->Add<Camera>();
    camera.OrthographicSize = 5;
    camera.MinVisibleWidth = 17.7f;
    for (Case c : {Case{1280, 720, 5.0f}, Case{2560, 1080, 5.0f},
                   Case{1024, 768, 17.7f / 2 / (1024.0f / 768)},
                   Case{720, 1280, 17.7f / 2 / (720.0f / 1280)}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        w.Host().SetScreenSize(c.w, c.h);
        EXPECT_NEAR(camera.ViewSize(), c.expectedSize, 1e-4);
        // The screen's edges are where the view says, and the width shown is at least the minimum.
        const Vec2 left = camera.ScreenToWorld({0, float(c.h) / 2});
        const Vec2 right = camera.ScreenToWorld({float(c.w), float(c.h) / 2});
        EXPECT_GE(right.x - left.x, 17.7f - 1e-3f);
        EXPECT_NEAR(camera.ScreenToWorld({float(c.w) / 2, 0}).y, camera.ViewSize(), 1e-4);
        const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld({100, 50}));
        EXPECT_NEAR(back.x, 100, 1e-2);
        EXPECT_NEAR(back.y, 50, 1e-2);
    }
    camera.MinVisibleWidth = 0;
    w.Host().SetScreenSize(720, 1280);
    EXPECT_FLOAT_EQ(camera.ViewSize(), 5.0f);
}

}  // namespace
}  // namespace brasvel::test
