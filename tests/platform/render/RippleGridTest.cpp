#include <gtest/gtest.h>

#include "platform/render/RippleGrid.h"

namespace brasvel {
namespace {

TEST(RippleGridTest, AtZeroEveryVertexSamplesItsOwnPixel) {
    std::vector<GridVertex> v;
    std::vector<int> idx;
    BuildRippleGrid(1280, 720, 32, 18, {}, v, idx);
    ASSERT_EQ(v.size(), 33u * 19u);
    EXPECT_EQ(idx.size(), 32u * 18u * 6u);
    for (const GridVertex& g : v) {
        EXPECT_NEAR(g.uv.x * 1280, g.position.x, 1e-3f);
        EXPECT_NEAR(g.uv.y * 720, g.position.y, 1e-3f);
    }
    EXPECT_EQ(v.back().position, (Vec2{1280, 720}));
    EXPECT_EQ(v[6 * 33].position.y, 240) << "grid lines sit on whole pixels";
}

TEST(RippleGridTest, AStrongRippleMovesSamplesInsideTheImageAndAroundTheCentre) {
    std::vector<GridVertex> v;
    std::vector<int> idx;
    RippleParams p;
    p.amount = 50;
    p.center = {0.25f, 0.5f};
    BuildRippleGrid(1280, 720, 32, 18, p, v, idx);
    int moved = 0;
    float most = 0;
    for (const GridVertex& g : v) {
        Vec2 own{g.position.x / 1280, g.position.y / 720};
        Vec2 d = g.uv - own;
        if (d.Length() > 1e-4f) ++moved;
        most = std::max(most, std::abs(d.y) * 720);
        EXPECT_GE(g.uv.x, 0);
        EXPECT_LE(g.uv.x, 1);
        EXPECT_GE(g.uv.y, 0);
        EXPECT_LE(g.uv.y, 1);
    }
    EXPECT_GT(moved, static_cast<int>(v.size()) / 2);
    EXPECT_LE(most, RipplePushPixels(50, 720) + 1e-3f);
    EXPECT_GT(RipplePushPixels(50, 720), 10) << "about 50 is a strong ripple";
    EXPECT_LT(RipplePushPixels(0.1f, 720), 0.1f) << "near 0 nothing visibly moves";
}

}  // namespace
}  // namespace brasvel
