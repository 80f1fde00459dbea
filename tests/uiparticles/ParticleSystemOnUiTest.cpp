// The UI particle graphic: its quads, its texture-sheet frames, and that it owns its effect
// (advanced once a frame by unscaled time, never drawn by the world's renderer).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/ui/UiMeshGraphic.h"
#include "tests/GameTestSupport.h"
#include "uiparticles/ParticleSystemOnUi.h"

namespace brasvel::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

Particle AtAge(float fraction, float lifetime = 1) {
    Particle p;
    p.startLifetime = lifetime;
    p.remainingLifetime = lifetime * (1 - fraction);
    return p;
}

TEST(ParticleSystemOnUiSheetTest, FramesFollowTheSheetRules) {
    TextureSheetSettings sheet;
    sheet.enabled = true;
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    const UvRect whole{0, 0, 1, 1};
    struct Case {
        SheetAnimation animation;
        float cycles;
        int row;
        float age;
        int column, rowOut;  // the tile expected
    } cases[] = {
        {SheetAnimation::WholeSheet, 1, 0, 0.0f, 0, 0},   // birth: bottom-left
        {SheetAnimation::WholeSheet, 1, 0, 0.99f, 3, 1},  // just before death: top-right
        {SheetAnimation::WholeSheet, 2, 0, 0.49f, 3, 1},  // two cycles: the end at half life
        {SheetAnimation::WholeSheet, 2, 0, 0.51f, 0, 0},  // and again from the start
        {SheetAnimation::SingleRow, 1, 1, 0.0f, 0, 1},    // row 1: frames 4..7
        {SheetAnimation::SingleRow, 1, 1, 0.99f, 3, 1},
        {SheetAnimation::SingleRow, 1, -1, 0.0f, 0, 1},  // a negative row wraps inside
        {SheetAnimation::SingleRow, 1, -3, 0.3f, 1, 1},
    };
    for (const Case& c : cases) {
        sheet.animation = c.animation;
        sheet.cycles = c.cycles;
        sheet.rowIndex = c.row;
        const UvRect uv = ParticleSystemOnUi::SheetRect(sheet, AtAge(c.age), whole);
        EXPECT_FLOAT_EQ(uv.left, 0.25f * c.column) << c.age << " row " << c.row;
        EXPECT_FLOAT_EQ(uv.bottom, 0.5f * c.rowOut) << c.age << " row " << c.row;
        EXPECT_FLOAT_EQ(uv.right - uv.left, 0.25f);
        EXPECT_FLOAT_EQ(uv.top - uv.bottom, 0.5f);
    }
}

TEST(ParticleSystemOnUiSheetTest, DegenerateSheetsAndLifetimesStayInsideTheTexture) {
    TextureSheetSettings sheet;
    sheet.enabled = true;
    for (auto [tx, ty, life] : {std::tuple{0, 0, 1.0f},
                                {-3, 2, 1.0f},
                                {4, 2, 0.0f},
                                {4, 2, -1.0f},
                                {4, 2, std::nanf("")}}) {
        sheet.tilesX = tx;
        sheet.tilesY = ty;
        Particle p = AtAge(0.5f, life);
        const UvRect uv = ParticleSystemOnUi::SheetRect(sheet, p, {});
        for (float v : {uv.left, uv.bottom, uv.right, uv.top}) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
    }
    sheet.enabled = false;
    EXPECT_EQ(ParticleSystemOnUi::SheetRect(sheet, AtAge(0.5f), {0, 0, 1, 1}),
              (UvRect{0, 0, 1, 1}));
}

TEST(ParticleSystemOnUiQuadTest, RotationZeroIsASquareAndNinetyTurnsClockwise) {
    auto q = ParticleSystemOnUi::Quad({10, 20}, 0, 4, colors::White, {0, 0, 1, 1});
    EXPECT_EQ(q[0].position, (Vec2{8, 18}));
    EXPECT_EQ(q[1].position, (Vec2{8, 22}));
    EXPECT_EQ(q[2].position, (Vec2{12, 22}));
    EXPECT_EQ(q[3].position, (Vec2{12, 18}));
    EXPECT_EQ(q[1].uv, (Vec2{0, 1}));
    auto r = ParticleSystemOnUi::Quad({0, 0}, 90, 4, colors::White, {0, 0, 1, 1});
    // Vertex 0 (bottom-left at rest) goes to top-left: turned clockwise.
    EXPECT_NEAR(r[0].position.x, -2, 1e-4);
    EXPECT_NEAR(r[0].position.y, 2, 1e-4);
    EXPECT_NEAR(r[2].position.x, 2, 1e-4);
    EXPECT_NEAR(r[2].position.y, -2, 1e-4);
}

class ParticleSystemOnUiTest : public GameWorldFixture {};

TEST_F(ParticleSystemOnUiTest, OwnsItsEffectMovesWhilePausedAndIsDrawnOnlyAsUi) {
    MakeGameWorld(0);
    ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 5}};
    s.startLifetime = 10;
    s.startSpeed = 50;
    s.maxParticles = 8;
    // Built while switched off, so its create hook finds the emitter in place.
    EntityRef f = world->CreateEntity("Sparkle2");
    f->SetActive(false);
    auto& em2 = f->Add<ParticleEmitter>();
    em2.Settings = s;
    auto& ui2 = f->Add<ParticleSystemOnUi>();
    ui2.particleTexture = AssetPath{"sprites/spark.png"};
    f->SetActive(true);
    ASSERT_TRUE(ui2.IsEnabled());
    EXPECT_TRUE(em2.DrivenByOwner);
    auto* graphic = f->Get<UiMeshGraphic>();
    ASSERT_NE(graphic, nullptr);
    world->SetTimeScale(0);  // paused: the effect goes on
    world->RunFrame(kFrame);
    const float t1 = em2.System().Time();
    for (int i = 0; i < 30; ++i) world->RunFrame(kFrame);
    EXPECT_NEAR(em2.System().Time() - t1, 30 * kFrame, 1e-3);  // once a frame, not twice
    graphic->Rebuild();
    EXPECT_EQ(graphic->Mesh().TriangleCount(), 10u);
    EXPECT_EQ(graphic->Mesh().Texture().path, "sprites/spark.png");
    // The world's renderer skips it.
    DrawList list;
    em2.LateUpdate(world->Time());
    em2.Draw(list, nullptr);
    EXPECT_TRUE(list.Empty());
    EXPECT_NEAR(em2.System().Time() - t1, 30 * kFrame, 1e-3);
}

TEST_F(ParticleSystemOnUiTest, WithoutAParticleSystemItSwitchesItselfOff) {
    MakeGameWorld(0);
    EntityRef e = world->CreateEntity("Lonely");
    auto& ui = e->Add<ParticleSystemOnUi>();
    EXPECT_FALSE(ui.IsEnabled());
    world->RunFrame(kFrame);
}

}  // namespace
}  // namespace brasvel::test
