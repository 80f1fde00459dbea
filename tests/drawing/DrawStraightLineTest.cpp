// The straight drawing behaviour driven by a scripted pointer: one edge from the first point
// to the latest, the surface by travel, end caps after three or more points (and never two
// pairs), the skin's collision effect, a stroke that comes back to its start, a level without
// ink, and travel counted in reference pixels on screens of other sizes.
#include <gmock/gmock.h>

#include "drawing/DrawStraightLine.h"
#include "drawing/LineCollision.h"
#include "drawing/PlayerTouch.h"
#include "drawing/StrokeInk.h"
#include "frame/PrefKeys.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiRect.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

TemplateRef Template(const char* name) {
    return TemplateRef{std::make_shared<const TemplateData>(
        TemplateData{std::string("templates/") + name + ".json",
                     Json::parse(std::string(R"({"name": ")") + name + R"("})")})};
}

class DrawStraightLineTest : public GameWorldFixture {
  protected:
    DrawStraightLineTest() { Build(1000, 1000, 0); }

    // A `w` x `h` screen over the default camera (10 units high); the bar's canvas is laid out
    // for 1000 x 1000, so at that size a reference pixel is a screen pixel.
    void Build(int w, int h, int skin) {
        MakeGameWorld(1);
        prefs.SetInt(PrefKeys::SkinAquired, skin);
        world->Host().SetScreenSize(w, h);
        world->CreateEntity("Main Camera")->Add<Camera>();
        AddSoundManager({"Boop1"});
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->SetPosition(Vec3{2, 3, 0});
        EntityRef canvas = world->CreateEntity("Canvas");
        canvas->Add<UiCanvas>().ReferenceResolution = Vec2{1000, 1000};
        EntityRef barEntity = world->CreateEntity("InkBar", canvas);
        bar = Ref<UiImage>(&barEntity->Add<UiImage>());
        drawing = world->CreateEntity("Drawing");
        drawing->SetActive(false);  // fields first, as a scene sets them, then on create
        DrawStraightLine& d = drawing->Add<DrawStraightLine>();
        d.LightCharacter = character;
        d.MaxInk = 500;
        d.ProgressImageInkBar = bar;
        d.LineColor = Color{1, 0, 0, 1};
        d.JumpyMaterialSoft = {"Soft"};
        d.JumpyMaterialMedium = {"Medium"};
        d.JumpyMaterialHigh = {"High"};
        d.SpriteImg = AssetPath{"sprites/cap.png"};
        d.CollisionParticle = Template("SceneParticle");
        d.ParticleOrange = Template("Orange");
        d.ParticleBlue = Template("Blue");
        d.ParticleGreen = Template("Green");
        d.ParticlePurple = Template("Purple");
        d.ParticleRed = Template("Red");
        d.ParticleCyan = Template("Cyan");
        drawing->SetActive(true);
        Frames(1);
    }

    DrawStraightLine& Draw() { return *drawing->Get<DrawStraightLine>(); }
    void Step(bool down, bool held, bool up, Vec2 px) {
        world->Host().SetPointer(PointerFrame{down, held, up, px});
        world->RunFrame(FrameClock::kFixedStep);
    }
    void Press(Vec2 px) { Step(true, true, false, px); }
    void Hold(Vec2 px) { Step(false, true, false, px); }
    void Release(Vec2 px) { Step(false, false, true, px); }
    // A stroke from `from` moving `step` pixels right per held frame, `moves` times.
    void Stroke(Vec2 from, float step, int moves) {
        Press(from);
        for (int i = 1; i <= moves; ++i) Hold(from + Vec2{step * float(i), 0});
        Release(from + Vec2{step * float(moves), 0});
    }
    EdgeCollider2D* Edge() {
        EntityRef line = Draw().CurrentLine();
        if (!line || line->ChildCount() == 0) return nullptr;
        return line->Child(line->ChildCount() - 1)->Get<EdgeCollider2D>();
    }

    EntityRef character, drawing;
    Ref<UiImage> bar;
};

TEST_F(DrawStraightLineTest, OneEdgeRunsFromTheFirstPointToTheLatestWhateverThePath) {
    Press({500, 500});
    Hold({520, 520});
    Hold({560, 480});
    Hold({600, 500});
    // Older pieces go at the end of the frame; one piece is left, spanning the whole stroke.
    Hold({600, 500});
    EntityRef line = Draw().CurrentLine();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->ChildCount(), 1u);
    EdgeCollider2D* edge = Edge();
    ASSERT_NE(edge, nullptr);
    ASSERT_EQ(edge->Points.size(), 2u);
    EXPECT_NEAR(edge->Points[0].x, 0, 1e-5f);
    EXPECT_NEAR(edge->Points[1].x, 1, 1e-5f);
    EXPECT_NEAR(edge->Points[1].y, 0, 1e-5f);
    const auto* renderer = line->Get<PolylineRenderer>();
    EXPECT_EQ(renderer->PositionCount(), 2);
    EXPECT_TRUE(renderer->Loop);
    EXPECT_FLOAT_EQ(renderer->StartWidth, 0.25f);
    // Ink pays for the whole path travelled, not the straight length.
    EXPECT_NEAR(Draw().CurrentInk(), 500 - (28.284f + 56.569f + 44.721f), 1e-3f);
}

struct TravelCase {
    const char* name;
    float step;
    int moves;
    const char* material;
};
class DrawStraightLineTravelTest : public DrawStraightLineTest,
                                   public ::testing::WithParamInterface<TravelCase> {};

TEST_P(DrawStraightLineTravelTest, TheSurvivingPieceTakesTheSurfaceOfTheWholeTravelAndItsColour) {
    const TravelCase& c = GetParam();
    Stroke({200, 500}, c.step, c.moves);
    ASSERT_NE(Edge(), nullptr);
    EXPECT_EQ(Edge()->Material.name, c.material);
    // The bar shows the band it bounces by, glow and all.
    const std::string band = c.material;
    const Color expected = band == "Soft"     ? Color{1, 0, 0, 1}
                           : band == "Medium" ? StrokeInk::kMediumColor
                                              : StrokeInk::kHighColor;
    const auto* renderer = Draw().CurrentLine()->Get<PolylineRenderer>();
    EXPECT_EQ(renderer->Colors.Evaluate(0.25f), expected);
    EXPECT_EQ(renderer->Mat.Emission(), expected);
}

INSTANTIATE_TEST_SUITE_P(Bands, DrawStraightLineTravelTest,
                         ::testing::Values(TravelCase{"Short", 10, 3, "Soft"},
                                           TravelCase{"Exactly80", 20, 4, "Soft"},
                                           TravelCase{"JustOver80", 20.5f, 4, "Medium"},
                                           TravelCase{"Exactly130", 26, 5, "Medium"},
                                           TravelCase{"Long", 40, 5, "High"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InkCase {
    const char* name;
    std::vector<float> xs;  // the pointer's x, pressed at the first, held at the others
    float endX;             // where the bar ends (screen pixels)
    friend void PrintTo(const InkCase& c, std::ostream* out) { *out << c.name; }
};

class DrawStraightLineInkTest : public DrawStraightLineTest,
                                public ::testing::WithParamInterface<InkCase> {};

// 500 ink on a screen where a reference pixel is a screen pixel; the bar starts at x = 0.
TEST_P(DrawStraightLineInkTest, TheBarEndsWhereTheTravelUsesUpTheInk) {
    const InkCase& c = GetParam();
    Press({c.xs.front(), 500});
    for (size_t i = 1; i < c.xs.size(); ++i) Hold({c.xs[i], 500});
    Hold({1000, 500});  // and on across the screen, as a finger that does not stop would
    Release({1000, 500});
    ASSERT_NE(Edge(), nullptr);
    const std::vector<Vec2>& edge = Edge()->Points;
    ASSERT_EQ(edge.size(), 2u);
    // 100 screen pixels per world unit, the screen's centre at the origin.
    EXPECT_NEAR(edge[0].x, -5, 1e-4f);
    EXPECT_NEAR(edge[1].x, c.endX / 100 - 5, 1e-4f);
    EXPECT_FALSE(Draw().CanDraw());
    EXPECT_EQ(Draw().FinishedLines().size(), 1u) << "the line stays for the character";
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, DrawStraightLineInkTest,
    ::testing::Values(InkCase{"OneFrameFlickAcrossTheScreen", {0}, 500},
                      // Travel is what costs, not the bar's length: 200 there, 200 back, then
                      // only 100 of ink are left for the way out again.
                      InkCase{"ThereAndBackAndOutAgain", {0, 200, 0, 300}, 100},
                      InkCase{"ShortMovesThenTheFlick", {0, 100, 200}, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawStraightLineTest, CapsComeWithThreePointsNotTwoAndNeverTwoPairs) {
    Stroke({500, 500}, 40, 1);  // two points
    EXPECT_FALSE(world->Find("FirstCircle"));
    EXPECT_FALSE(world->Find("SecondCircle"));

    Stroke({500, 600}, 40, 2);  // three points
    EntityRef first = world->Find("FirstCircle"), second = world->Find("SecondCircle");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NEAR(first->Position().x, 0, 1e-5f);
    EXPECT_NEAR(second->Position().x, 0.8f, 1e-5f);
    EXPECT_NEAR(first->LocalScale().x, 1.0f / 3, 1e-6f);
    EXPECT_EQ(first->Get<SpriteRenderer>()->SortingOrder, 500);

    // ResetInk leaves the caps; the next press removes them though their line is gone.
    Draw().ResetInk();
    Frames(1);
    EXPECT_TRUE(first);
    Stroke({500, 300}, 40, 2);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    int pairs = 0;
    world->ForEachEntity([&](Entity& e) { pairs += e.Name() == "FirstCircle"; });
    EXPECT_EQ(pairs, 1);
}

TEST_F(DrawStraightLineTest, AStrokeBackAtItsStartKeepsItsLastPiece) {
    Press({500, 500});
    Hold({540, 500});
    Hold({500.1f, 500});  // 0.001 units from the start: no edge can stand there
    Frames(1);
    ASSERT_NE(Edge(), nullptr);
    EXPECT_NEAR(Edge()->Points[1].x, 0.4f, 1e-5f);
    EXPECT_EQ(Draw().CurrentLine()->ChildCount(), 1u);
}

TEST_F(DrawStraightLineTest, ALineHitPlaysBoopAndCopiesTheSkinsEffectOntoTheCharacter) {
    Stroke({500, 500}, 40, 2);
    LineCollision::Flags(*world).CharacterCollidedWithLine = true;
    Frames(1);
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_THAT(Played(), ::testing::ElementsAre("Boop1"));
    ASSERT_EQ(character->ChildCount(), 1u);
    EXPECT_EQ(character->Child(0)->Name(), "Purple");  // skin 0
}

struct SkinCase {
    int skin;
    const char* particle;
};
class DrawStraightLineSkinTest : public DrawStraightLineTest,
                                 public ::testing::WithParamInterface<SkinCase> {};

TEST_P(DrawStraightLineSkinTest, TheSkinChoosesTheEffectAndAnUnknownOneKeepsTheScenes) {
    Build(1000, 1000, GetParam().skin);
    const TemplateRef& chosen = Draw().CollisionParticle;
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen.data->file, std::string("templates/") + GetParam().particle + ".json");
}

INSTANTIATE_TEST_SUITE_P(
    Skins, DrawStraightLineSkinTest,
    ::testing::Values(SkinCase{0, "Purple"}, SkinCase{1, "Green"}, SkinCase{2, "Cyan"},
                      SkinCase{3, "Blue"}, SkinCase{4, "Red"}, SkinCase{5, "Orange"},
                      SkinCase{6, "Cyan"}, SkinCase{7, "Purple"}, SkinCase{8, "Green"},
                      SkinCase{9, "Blue"}, SkinCase{10, "Purple"}, SkinCase{11, "Purple"},
                      SkinCase{12, "SceneParticle"}, SkinCase{-1, "SceneParticle"}),
    [](const auto& info) {
        const int s = info.param.skin;
        return (s < 0 ? "Minus" : "") + std::to_string(s < 0 ? -s : s);
    });

TEST_F(DrawStraightLineTest, ALevelWithoutInkShowsAnEmptyBarAndDrawsOnce) {
    Draw().MaxInk = 0;
    Draw().ResetInk();
    EXPECT_EQ(bar->FillAmount(), 0);
    Stroke({500, 500}, 40, 2);
    EXPECT_EQ(bar->FillAmount(), 0);  // never NaN
    Stroke({500, 600}, 40, 2);
    EXPECT_FALSE(Draw().CanDraw());
}

TEST_F(DrawStraightLineTest, TheReleaseDropsTheCharacterTwoFramesLater) {
    Stroke({500, 500}, 40, 2);
    EXPECT_FALSE(character->Get<Rigidbody2D>());
    Frames(1);
    EXPECT_FALSE(character->Get<Rigidbody2D>());
    Frames(1);
    EXPECT_TRUE(character->Get<Rigidbody2D>());
}

struct ScreenCase {
    const char* name;
    int w, h;
};
class DrawStraightLineScreenTest : public DrawStraightLineTest,
                                   public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DrawStraightLineScreenTest, TheSameWorldStrokeCostsTheSameOnEveryScreen) {
    const ScreenCase& c = GetParam();
    Build(c.w, c.h, 0);
    Camera* camera = Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    // One unit to the right, in four held frames.
    const Vec2 from = camera->WorldToScreen({-2, 0});
    const Vec2 to = camera->WorldToScreen({-1, 0});
    Press(from);
    for (int i = 1; i <= 4; ++i) Hold(from + (to - from) * (float(i) / 4));
    Release(to);
    // At 1000 x 1000 reference pixels a unit is 100 of them, on any screen showing the view.
    EXPECT_NEAR(Draw().CurrentInk(), 400, 0.05f);
    ASSERT_NE(Edge(), nullptr);
    EXPECT_EQ(Edge()->Material.name, "Medium");
}

// A press and release on the character within one frame: the release switches drawing back on
// before the drawing behaviour runs, which must not take the press for a new stroke.
TEST_F(DrawStraightLineTest, AOneFrameTapOnTheCharacterKeepsTheFinishedLine) {
    PlayerTouch& touch = character->Add<PlayerTouch>();
    touch.ParentObject = character;
    touch.DrawLineController = drawing;
    Stroke({100, 500}, 10, 3);
    const EntityRef line = Draw().CurrentLine();
    ASSERT_TRUE(line);
    const float ink = Draw().CurrentInk();
    hooks->Pointer(ScriptedHooks::Kind::PointerPress, character);
    hooks->Pointer(ScriptedHooks::Kind::PointerRelease, character);
    Step(true, false, true, {700, 200});
    Step(false, false, false, {700, 200});
    EXPECT_TRUE(line);
    EXPECT_EQ(Draw().CurrentLine(), line);
    EXPECT_EQ(Draw().CurrentInk(), ink);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawStraightLineScreenTest,
                         ::testing::Values(ScreenCase{"Reference", 1000, 1000},
                                           ScreenCase{"Twice", 2000, 2000},
                                           ScreenCase{"Half", 500, 500},
                                           ScreenCase{"Wide", 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
