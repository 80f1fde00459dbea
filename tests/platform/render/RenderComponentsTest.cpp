// The world renderer components read back through the draw list they fill: placement from
// the entity, sorting, blending, the emission pass, gradients along a line, when a line's
// mesh is rebuilt, trails aged by scaled time, and which components draw at all.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "platform/host/EngineTypes.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class RenderComponentsTest : public WorldFixture {
  protected:
    RenderComponentsTest() {
        RegisterEngineTypes(types);
        MakeWorld();
        world->AddSystem(std::make_unique<RenderSystem>());
    }

    Entity& Make(const char* name, Vec3 position = {}) {
        EntityRef e = world->CreateEntity(name);
        e->SetPosition(position);
        return *e;
    }
    const DrawList& Build() {
        RenderSystem::BuildWorldList(*world, list, nullptr);
        return list;
    }
    // The vertices of one item.
    std::vector<MeshVertex> VerticesOf(const DrawList::Item& item) const {
        const auto& v = list.Vertices();
        return {v.begin() + item.firstVertex, v.begin() + item.firstVertex + item.vertexCount};
    }

    DrawList list;
};

MATCHER_P2(At, x, y, "") {
    return std::abs(arg.position.x - x) < 1e-4f && std::abs(arg.position.y - y) < 1e-4f;
}

TEST_F(RenderComponentsTest, SpriteIsPlacedByItsEntitysWorldPositionRotationAndScale) {
    Entity& parent = Make("Parent", {2, 1, 0});
    parent.SetLocalScale({2, 2, 1});
    Entity& e = Make("Sprite");
    e.SetParent(parent.Ref(), false);
    e.SetLocalPosition({0.5f, 0, 0});  // 1 unit right of the parent in world units
    e.SetLocalRotation({0, 0, 90});
    auto& sprite = e.Add<SpriteRenderer>();
    sprite.Size = {1, 0.5f};
    sprite.Tint = {1, 0, 0, 0.5f};

    const DrawList& l = Build();
    ASSERT_EQ(l.Items().size(), 1u);
    EXPECT_EQ(l.Items()[0].blend, BlendMode::Alpha);
    EXPECT_TRUE(l.Items()[0].texture.IsWhite());
    // A 2 x 1 quad (size times the parent's scale) turned a quarter, centred on (3, 1).
    EXPECT_THAT(VerticesOf(l.Items()[0]),
                ElementsAre(At(3.5f, 0), At(2.5f, 0), At(2.5f, 2), At(3.5f, 2)));
    EXPECT_EQ(VerticesOf(l.Items()[0])[0].color, (Color{1, 0, 0, 0.5f}));

    // Its world box is the quad's, and grows round the corners of a turn between quarters.
    Vec2 min, max;
    ASSERT_TRUE(sprite.WorldBox(min, max));
    auto expectAt = [](Vec2 p, float x, float y) {
        EXPECT_NEAR(p.x, x, 1e-4f);
        EXPECT_NEAR(p.y, y, 1e-4f);
    };
    expectAt(min, 2.5f, 0);
    expectAt(max, 3.5f, 2);
    e.SetLocalRotation({0, 0, 45});
    ASSERT_TRUE(sprite.WorldBox(min, max));
    const float reach = 1.5f * std::sqrt(0.5f);  // (1 + 0.5) times cos 45
    expectAt(min, 3 - reach, 1 - reach);
    sprite.CoverView = true;
    EXPECT_FALSE(sprite.WorldBox(min, max)) << "a backdrop covers whatever is shown";
}

TEST_F(RenderComponentsTest, SortingOrderAdditiveBlendAndEmissionPass) {
    auto& top = Make("Top").Add<SpriteRenderer>();
    top.SortingOrder = 5;
    auto& glow = Make("Glow").Add<SpriteRenderer>();
    glow.SortingOrder = -1;
    glow.Additive = true;
    auto& lit = Make("Lit").Add<SpriteRenderer>();
    lit.SortingOrder = 2;
    lit.Mat.EnableKeyword(Material::kEmissionKeyword);
    lit.Mat.SetColor(Material::kEmissionColor, {0.2f, 0.4f, 0.6f, 1});
    auto& unlit = Make("Unlit").Add<SpriteRenderer>();
    unlit.SortingOrder = 3;
    // A colour without the keyword adds nothing.
    unlit.Mat.SetColor(Material::kEmissionColor, {1, 1, 1, 1});

    const DrawList& l = Build();
    std::vector<uint32_t> order;
    l.SortedOrder(order);
    std::vector<int> orders;
    std::vector<BlendMode> blends;
    for (uint32_t i : order) {
        orders.push_back(l.Items()[i].sortingOrder);
        blends.push_back(l.Items()[i].blend);
    }
    EXPECT_THAT(orders, ElementsAre(-1, 2, 2, 3, 5));
    EXPECT_THAT(blends, ElementsAre(BlendMode::Additive, BlendMode::Alpha, BlendMode::Additive,
                                    BlendMode::Alpha, BlendMode::Alpha));
    // The emission pass follows its shape with the emission colour.
    EXPECT_EQ(VerticesOf(l.Items()[order[2]])[0].color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(RenderComponentsTest, OnlyLiveComponentsDraw) {
    Make("Shown").Add<SpriteRenderer>();
    Make("Disabled").Add<SpriteRenderer>().SetEnabled(false);
    Entity& hidden = Make("Hidden");
    hidden.Add<SpriteRenderer>();
    hidden.SetActive(false);
    Entity& parent = Make("HiddenParent");
    Entity& child = Make("Child");
    child.SetParent(parent.Ref());
    child.Add<SpriteRenderer>();
    parent.SetActive(false);
    EXPECT_EQ(Build().Items().size(), 1u);
}

// The ink line: cyan, transparent at both ends, opaque in the middle, with the line colour
// only in its emission pass, which fades with it.
class InkLineTest : public RenderComponentsTest {
  protected:
    InkLineTest() {
        Entity& e = Make("Line", {1, 2, 0});
        line = &e.Add<PolylineRenderer>();
        line->StartWidth = line->EndWidth = 0.2f;
        line->SortingOrder = 500;
        line->CapVertices = 3;
        line->Mat.EnableKeyword(Material::kEmissionKeyword);
        line->Mat.SetColor(Material::kEmissionColor, {0.5f, 0, 1, 1});
        line->Colors = Gradient({{colors::Cyan, 0}, {colors::Cyan, 0.5f}, {colors::Cyan, 1}},
                                {{0, 0}, {1, 0.5f}, {0, 1}});
        line->SetPositionCount(5);
        for (int i = 0; i < 5; ++i) line->SetPosition(i, Vec3{float(i), 0, 0});
    }
    PolylineRenderer* line = nullptr;
};

TEST_F(InkLineTest, GradientFadesBothEndsAndTheEmissionPassFollows) {
    const DrawList& l = Build();
    ASSERT_EQ(l.Items().size(), 2u);
    const DrawList::Item& body = l.Items()[0];
    const DrawList::Item& glow = l.Items()[1];
    EXPECT_EQ(body.sortingOrder, 500);
    EXPECT_EQ(body.blend, BlendMode::Alpha);
    EXPECT_EQ(glow.blend, BlendMode::Additive);
    EXPECT_EQ(glow.vertexCount, body.vertexCount);

    // Local points go through the entity: the line runs from x 1 to 5 at y 2.
    const auto body_v = VerticesOf(body), glow_v = VerticesOf(glow);
    for (size_t i = 0; i < body_v.size(); ++i) {
        const MeshVertex& v = body_v[i];
        EXPECT_NEAR(v.position.y, 2, 0.11f);
        EXPECT_EQ(v.color.r, 0);
        EXPECT_EQ(v.color.g, 1);
        EXPECT_EQ(v.color.b, 1);
        const float t = (v.position.x - 1) / 4;  // caps reach past the ends a little
        const float expected = 1 - std::abs(Clamp01(t) - 0.5f) * 2;
        EXPECT_NEAR(v.color.a, expected, 0.06f) << "x " << v.position.x;
        EXPECT_EQ(glow_v[i].color, (Color{0.5f, 0, 1, v.color.a}));
    }
    const auto endAlpha = [&](float x) {
        float a = 1;
        for (const MeshVertex& v : body_v)
            if (std::abs(v.position.x - x) < 0.11f) a = std::min(a, v.color.a);
        return a;
    };
    EXPECT_EQ(endAlpha(1), 0);
    EXPECT_EQ(endAlpha(5), 0);
}

TEST_F(InkLineTest, WorldSpacePointsIgnoreTheEntity) {
    line->UseWorldSpace = true;
    const DrawList& l = Build();
    for (const MeshVertex& v : VerticesOf(l.Items()[0])) EXPECT_NEAR(v.position.y, 0, 0.11f);
}

TEST_F(InkLineTest, MeshIsRebuiltOnlyWhenPointsOrSettingsChange) {
    const auto draws = [&](int n) {
        for (int i = 0; i < n; ++i) Build();
        return line->MeshBuilds();
    };
    EXPECT_EQ(draws(3), 1u);
    // Moving the entity moves the line without a rebuild.
    line->GetEntity().SetPosition(Vec3{4, 4, 0});
    EXPECT_EQ(draws(2), 1u);

    line->SetPosition(4, {4, 1, 0});
    EXPECT_EQ(draws(2), 2u);
    line->SetPositionCount(6);
    EXPECT_EQ(draws(1), 3u);
    line->StartWidth = 0.3f;
    EXPECT_EQ(draws(1), 4u);
    line->SetColors(colors::Red, colors::Blue);
    EXPECT_EQ(draws(1), 5u);
    line->Loop = true;
    EXPECT_EQ(draws(1), 6u);
    line->CapVertices = 0;
    EXPECT_EQ(draws(1), 7u);
    // In-place edits count once they are announced.
    line->Points[0] = {-1, 0, 0};
    line->MarkDirty();
    EXPECT_EQ(draws(2), 8u);
    EXPECT_FLOAT_EQ(line->CurrentMesh().vertices.front().position.x, -1);
}

TEST_F(InkLineTest, SimplifyKeepsTheEndsAndPointsFartherThanTheTolerance) {
    line->SetPosition(2, {2, 0.5f, 7});
    line->Simplify(0.3f);
    // The bend stays (with its z); the collinear points between go.
    EXPECT_THAT(line->Points, ElementsAre(Vec3{0, 0, 0}, Vec3{2, 0.5f, 7}, Vec3{4, 0, 0}));
    // A straight stroke: a loop simplified far enough is its first and latest point.
    line->Loop = true;
    line->Simplify(150);
    EXPECT_THAT(line->Points, ElementsAre(Vec3{0, 0, 0}, Vec3{4, 0, 0}));
    const size_t before = line->MeshBuilds();
    Build();
    EXPECT_EQ(line->MeshBuilds(), before + 1);
    EXPECT_FALSE(line->CurrentMesh().Empty());
}

TEST_F(InkLineTest, FewerThanTwoPointsDrawNothing) {
    line->SetPositionCount(1);
    EXPECT_TRUE(Build().Empty());
    line->SetPositionCount(0);
    EXPECT_TRUE(Build().Empty());
}

TEST_F(RenderComponentsTest, TrailFollowsItsEntityAndAgesWithScaledTime) {
    Entity& e = Make("Character");
    auto& trail = e.Add<TrailRenderer>();
    trail.Time = 0.5f;
    trail.MinVertexDistance = 0.05f;
    trail.StartColor = colors::Magenta;
    trail.EndColor = {1, 0, 1, 0};
    trail.StartWidth = 0.4f;
    trail.EndWidth = 0;
    trail.SortingOrder = 7;

    for (int i = 0; i < 10; ++i) {
        e.SetPosition(Vec3{0.1f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail.GetTrail().Points().size(), 10u);
    const DrawList& l = Build();
    ASSERT_EQ(l.Items().size(), 1u);
    EXPECT_EQ(l.Items()[0].sortingOrder, 7);
    // The newest end is at the entity, in the start colour.
    const auto verts = VerticesOf(l.Items()[0]);
    const auto head = std::max_element(
        verts.begin(), verts.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
    EXPECT_NEAR(head->position.x, 0.9f, 1e-4f);
    EXPECT_EQ(head->color, colors::Magenta);

    // Paused, nothing ages: the points stay however long the pause lasts.
    world->SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(trail.GetTrail().Points().size(), 10u);
    // Running again, the points expire 0.5 s after they were recorded.
    world->SetTimeScale(1);
    Frames(31);
    EXPECT_EQ(trail.GetTrail().Points().size(), 1u);  // only the still head is re-recorded
    EXPECT_TRUE(Build().Empty());
}

TEST_F(RenderComponentsTest, TrailStartsAfreshWhenSwitchedBackOn) {
    Entity& e = Make("Character");
    auto& trail = e.Add<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        e.SetPosition(Vec3{float(i), 0, 0});
        Frames(1);
    }
    e.SetActive(false);
    e.SetPosition(Vec3{-20, 0, 0});
    e.SetActive(true);
    Frames(1);
    ASSERT_EQ(trail.GetTrail().Points().size(), 1u);
    EXPECT_EQ(trail.GetTrail().Points()[0].position, (Vec2{-20, 0}));
}

}  // namespace
}  // namespace brasvel::test
