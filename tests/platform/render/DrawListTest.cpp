#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/ParticleQuads.h"

namespace brasvel {
namespace {

DrawState Order(int order, int layer = 0) {
    DrawState s;
    s.sortingOrder = order;
    s.sortingLayer = layer;
    return s;
}

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

TEST(DrawListTest, SortsByLayerThenOrderKeepingSubmissionOrderForTies) {
    DrawList list;
    const int orders[] = {5, 1, 5, 1, 0};
    for (int o : orders) list.AddSprite(Order(o), {});
    list.AddSprite(Order(-100, 1), {});  // a higher layer draws last whatever its order
    std::vector<uint32_t> order;
    list.SortedOrder(order);
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 1, 3, 0, 2, 5}));
}

TEST(DrawListTest, SpriteCornersFollowPivotScaleRotationAndFlip) {
    DrawList list;
    SpriteDraw s;
    s.position = {10, 0};
    s.size = {2, 1};
    s.scale = {2, 1};
    s.pivot = {0, 0};
    s.rotation = 90;
    s.uv = {0.5f, 0, 1, 0.5f};
    s.flipX = true;
    list.AddSprite({}, s);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const auto& v = list.Vertices();
    // Local corners (0,0) (0,1) (4,1) (4,0), turned a quarter counter-clockwise.
    ExpectNear(v[0].position, {10, 0});
    ExpectNear(v[1].position, {9, 0});
    ExpectNear(v[2].position, {9, 4});
    ExpectNear(v[3].position, {10, 4});
    EXPECT_EQ(v[0].uv, (Vec2{1, 0}));
    EXPECT_EQ(v[2].uv, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(list.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST(DrawListTest, EmissionAddsAnAdditivePassRightAfterItsShape) {
    Material m;
    m.EnableKeyword(Material::kEmissionKeyword);
    m.SetColor(Material::kEmissionColor, {1, 0.5f, 0, 1});
    DrawList list;
    list.AddSprite(Order(3), {});
    SpriteDraw faded;
    faded.color = {0, 1, 1, 0.5f};
    list.AddSprite(DrawState::FromMaterial(m, {}, 3), faded);
    list.AddSprite(Order(3), {});
    ASSERT_EQ(list.Items().size(), 4u);
    EXPECT_EQ(list.Items()[1].blend, BlendMode::Alpha);
    EXPECT_EQ(list.Items()[2].blend, BlendMode::Additive);
    std::vector<uint32_t> order;
    list.SortedOrder(order);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 3}));
    const MeshVertex& glow = list.Vertices()[list.Items()[2].firstVertex];
    EXPECT_EQ(glow.color, (Color{1, 0.5f, 0, 0.5f}));

    m.DisableKeyword(Material::kEmissionKeyword);
    DrawList plain;
    plain.AddSprite(DrawState::FromMaterial(m), faded);
    EXPECT_EQ(plain.Items().size(), 1u);
}

TEST(DrawListTest, MeshesAreTransformedAndBadIndicesStayInside) {
    Mesh mesh;
    mesh.vertices = {
        {{0, 0}, colors::White, {}}, {{1, 0}, colors::White, {}}, {{0, 1}, colors::White, {}}};
    mesh.indices = {0, 1, 7, 2};  // an out-of-range index and a dangling one
    DrawList list;
    list.AddMesh({}, mesh, Affine2D::TRS({5, 5}, 0, {2, 2}));
    ASSERT_EQ(list.Indices().size(), 3u);
    EXPECT_EQ(list.Indices()[2], 0);
    ExpectNear(list.Vertices()[1].position, {7, 5});
}

TEST(DrawListTest, ParticleQuadsTurnClockwiseAndUseTheSheetTile) {
    ParticleSettings s;
    s.startSpeed = 0;
    s.startSize = 2;
    s.startRotation = 90;
    s.shape = EmitterShape::Point;
    s.rateOverTime = 0;
    s.textureSheet = {true, 2, 1, SheetAnimation::WholeSheet, 0, 1};
    ParticleSystem ps(s);
    ps.Emit(1);
    DrawList list;
    AppendParticleQuads(list, ps, {}, Affine2D::TRS({3, 0}, 0));
    ASSERT_EQ(list.Vertices().size(), 4u);
    const auto& v = list.Vertices();
    // Vertex 0 starts bottom-left; a quarter turn clockwise takes it to the top-left.
    ExpectNear(v[0].position, {2, 1});
    ExpectNear(v[2].position, {4, -1});
    EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
    EXPECT_EQ(v[2].uv, (Vec2{0.5f, 1}));
}

}  // namespace
}  // namespace brasvel
