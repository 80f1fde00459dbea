#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SpriteTrim.h"

namespace brasvel {
namespace {

TEST(SpriteTrimTest, ScanFindsTheVisiblePartWithAOneTexelRimAndWhetherAllIsOpaque) {
    constexpr int kW = 16, kH = 8;
    std::vector<uint8_t> px(kW * kH * 4, 0);
    const auto scan = [&] { return ScanAlpha(px.data(), kW, kH, kW * 4); };
    EXPECT_EQ(scan().visible, UvRect{}) << "nothing visible";
    EXPECT_FALSE(scan().opaque);

    px[(2 * kW + 5) * 4 + 3] = 1;  // one faint pixel at column 5, row 2 from the top
    const UvRect one = scan().visible;
    EXPECT_FLOAT_EQ(one.left, 4.0f / kW);
    EXPECT_FLOAT_EQ(one.right, 7.0f / kW);
    EXPECT_FLOAT_EQ(one.top, 1 - 1.0f / kH);
    EXPECT_FLOAT_EQ(one.bottom, 1 - 4.0f / kH);

    px[(7 * kW + 15) * 4 + 3] = 255;  // the bottom-right corner: the rim is clamped
    EXPECT_FLOAT_EQ(scan().visible.right, 1);
    EXPECT_FLOAT_EQ(scan().visible.bottom, 0);

    for (int i = 0; i < kW * kH; ++i) px[i * 4 + 3] = 255;
    EXPECT_TRUE(scan().opaque);
    EXPECT_EQ(scan().visible, UvRect{});
    px[3] = 254;
    EXPECT_FALSE(scan().opaque) << "one pixel a little see-through";
}

// Corners as DrawList::AddSprite makes them: bottom-left, top-left, top-right, bottom-right.
std::array<MeshVertex, 4> SpriteQuad(float turnDegrees, bool mirrored) {
    const Vec2 corners[4] = {{-2, -1}, {-2, 1}, {2, 1}, {2, -1}};
    const float l = mirrored ? 1.0f : 0.0f, r = 1 - l;
    const Vec2 uvs[4] = {{l, 0}, {l, 1}, {r, 1}, {r, 0}};
    std::array<MeshVertex, 4> q;
    for (int i = 0; i < 4; ++i) q[i] = {Rotate(corners[i], turnDegrees), colors::Cyan, uvs[i]};
    return q;
}

TEST(SpriteTrimTest, TrimmedCornersStayOnTheTurnedOrMirroredQuad) {
    const UvRect bounds{0.25f, 0.5f, 0.75f, 1};
    for (bool mirrored : {false, true}) {
        std::array<MeshVertex, 4> q = SpriteQuad(30, mirrored);
        ASSERT_TRUE(TrimQuad(q, bounds));
        for (const MeshVertex& v : q) {
            // Back in the unturned quad, uv (u, v) sits at x = -2 + 4u (mirrored: 2 - 4u),
            // y = -1 + 2v.
            const Vec2 p = Rotate(v.position, -30);
            const float x = mirrored ? 2 - 4 * v.uv.x : -2 + 4 * v.uv.x;
            EXPECT_NEAR(p.x, x, 1e-4f);
            EXPECT_NEAR(p.y, -1 + 2 * v.uv.y, 1e-4f);
            EXPECT_TRUE(v.uv.x == 0.25f || v.uv.x == 0.75f);
            EXPECT_TRUE(v.uv.y == 0.5f || v.uv.y == 1);
        }
    }
}

TEST(SpriteTrimTest, OnlyWholeTextureParallelogramsOfOneColourAreTrimmed) {
    const UvRect bounds{0.25f, 0.25f, 0.75f, 0.75f};
    struct Case {
        const char* name;
        void (*spoil)(std::array<MeshVertex, 4>&);
    };
    const Case cases[] = {
        {"part of a sheet",
         [](auto& q) {
             q[2].uv = {0.5f, 1};
         }},
        {"two corners alike", [](auto& q) { q[1].uv = q[0].uv; }},
        {"shaded", [](auto& q) { q[3].color = colors::Red; }},
        {"bent",
         [](auto& q) {
             q[2].position = q[2].position + Vec2{0.5f, 0};
         }},
    };
    for (const Case& c : cases) {
        std::array<MeshVertex, 4> q = SpriteQuad(0, false);
        c.spoil(q);
        const std::array<MeshVertex, 4> before = q;
        EXPECT_FALSE(TrimQuad(q, bounds)) << c.name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i].position, before[i].position) << c.name;
    }
    std::array<MeshVertex, 4> whole = SpriteQuad(0, false);
    EXPECT_FALSE(TrimQuad(whole, UvRect{})) << "nothing to trim";
}

}  // namespace
}  // namespace brasvel
