// The freehand drawing behaviour driven by a scripted pointer: ink accounting, points and
// pieces, the physics material by stroke length, the release that drops the character, a new
// stroke replacing the old line, and the reaction to a line hit.
#include <gmock/gmock.h>

#include <cmath>

#include "drawing/DrawLine.h"
#include "drawing/LineCollision.h"
#include "drawing/PlayerTouch.h"
#include "drawing/StrokeInk.h"
#include "frame/Toast.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiRect.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

MATCHER_P2(NearXY, x, y, "") {
    return std::abs(arg.x - x) < 1e-5f && std::abs(arg.y - y) < 1e-5f;
}

class DrawLineTest : public GameWorldFixture {
  protected:
    DrawLineTest() {
        MakeGameWorld(1);
        // 1000 x 1000 pixels over a 10 x 10 view: 100 pixels per unit, (500, 500) at the origin.
        world->Host().SetScreenSize(1000, 1000);
        world->CreateEntity("Main Camera")->Add<Camera>();
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->SetPosition(Vec3{2, 3, 0});
        character->Add<BoxCollider2D>();
        // The bar's canvas is laid out for this very screen, so a reference pixel is a screen
        // pixel here.
        EntityRef canvas = world->CreateEntity("Canvas");
        canvas->Add<UiCanvas>().ReferenceResolution = Vec2{1000, 1000};
        EntityRef barEntity = world->CreateEntity("InkBar", canvas);
        bar = Ref<UiImage>(&barEntity->Add<UiImage>());
        fx = world->CreateEntity("PenTip");
        fx->SetActive(false);
        drawing = world->CreateEntity("Drawing");
        DrawLine& d = drawing->Add<DrawLine>();
        d.LightCharacter = character;
        d.MaxInk = 500;
        d.ProgressImageInkBar = bar;
        d.LineFX = fx;
        d.LineColor = Color{1, 0, 0, 1};
        d.LineMaterial.SetShader("Line");
        d.JumpyMaterialSoft = {"Soft"};
        d.JumpyMaterialMedium = {"Medium"};
        d.JumpyMaterialHigh = {"High"};
        d.CollisionParticle = TemplateRef{std::make_shared<const TemplateData>(TemplateData{
            "templates/Spark.json",
            Json::parse(R"({"name": "Spark", "position": [0, 0.5], "scale": [2, 2]})")})};
        Frames(1);  // first frame: ink filled
    }

    DrawLine& Draw() { return *drawing->Get<DrawLine>(); }
    void Step(bool down, bool held, bool up, Vec2 px) {
        world->Host().SetPointer(PointerFrame{down, held, up, px});
        world->RunFrame(FrameClock::kFixedStep);  // one physics step per frame
    }
    void Press(Vec2 px) { Step(true, true, false, px); }
    void Hold(Vec2 px) { Step(false, true, false, px); }
    void Release(Vec2 px) { Step(false, false, true, px); }
    void Idle() { Step(false, false, false, {}); }
    // A stroke from `from`, moving `step` pixels right per held frame, `moves` times.
    void Stroke(Vec2 from, float step, int moves, bool release = true) {
        Press(from);
        for (int i = 1; i <= moves; ++i) Hold(from + Vec2{step * float(i), 0});
        if (release) Release(from + Vec2{step * float(moves), 0});
    }
    std::vector<EntityRef> Lines() { return world->FindAllWithTag("Line"); }
    std::vector<std::string> PieceMaterials(const EntityRef& line) {
        std::vector<std::string> out;
        for (size_t i = 0; i < line->ChildCount(); ++i)
            out.push_back(line->Child(i)->Get<BoxCollider2D>()->Material.name);
        return out;
    }
    bool HasBody() { return character->Get<Rigidbody2D>() != nullptr; }

    EntityRef character, fx, drawing;
    Ref<UiImage> bar;
};

TEST_F(DrawLineTest, FirstFrameFillsInkAndClearsTheFinishedFlag) {
    DrawLine::Flags(*world).FinishedDrawingTheLine = true;
    EntityRef other = world->CreateEntity("Other");
    DrawLine& d = other->Add<DrawLine>();
    d.MaxInk = 40;
    d.ProgressImageInkBar = bar;
    bar->SetFillAmount(0.3f);
    Idle();
    EXPECT_FALSE(DrawLine::Flags(*world).FinishedDrawingTheLine);
    EXPECT_EQ(d.CurrentInk(), 40);
    EXPECT_EQ(bar->FillAmount(), 1);
    EXPECT_TRUE(d.CanDraw());
}

TEST_F(DrawLineTest, WithoutAnInkBarNothingIsEverDrawn) {
    EntityRef other = world->CreateEntity("Other");
    DrawLine& d = other->Add<DrawLine>();
    d.MaxInk = 40;
    drawing->SetActive(false);
    Stroke({500, 500}, 10, 3);
    EXPECT_FALSE(d.CanDraw());
    EXPECT_EQ(d.CurrentInk(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DrawLineTest, StrokeAddsOnePointPerMoveAndOnePieceBetweenConsecutivePoints) {
    Press({500, 500});
    Hold({530, 500});
    Hold({530, 540});  // 40 px up on the screen: +0.4 in world y
    DrawLine& d = Draw();
    EXPECT_EQ(d.CurrentInk(), 500 - 30 - 40);
    EXPECT_THAT(d.StrokePoints(), ElementsAre(NearXY(0, 0), NearXY(0.3f, 0), NearXY(0.3f, -0.4f)));

    EntityRef line = d.CurrentLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Name(), "Line");
    EXPECT_EQ(line->Tag(), "Line");
    ASSERT_EQ(line->ChildCount(), 2u);
    Entity& second = *line->Child(1);
    EXPECT_EQ(second.Name(), "Collider");
    EXPECT_NE(second.Get<LineCollision>(), nullptr);
    EXPECT_THAT(second.Position().x, FloatNear(0.3f, 1e-5f));
    EXPECT_THAT(second.Position().y, FloatNear(-0.2f, 1e-5f));
    EXPECT_THAT(second.Rotation().z, FloatNear(-90, 1e-3f));
    auto* box = second.Get<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->Size.x, FloatNear(0.4f, 1e-5f));
    EXPECT_EQ(box->Size.y, 0.1f);
    EXPECT_EQ(box->Offset, Vec2{});

    auto* renderer = line->Get<PolylineRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->PositionCount(), 3);
    EXPECT_THAT(renderer->GetPosition(2), NearXY(0.3f, -0.4f));
    EXPECT_EQ(renderer->GetPosition(2).z, 0);
    EXPECT_EQ(renderer->CapVertices, 3);
    EXPECT_EQ(renderer->SortingOrder, 500);
    EXPECT_EQ(renderer->StartWidth, 0.2f);
    EXPECT_EQ(renderer->EndWidth, 0.2f);
    EXPECT_EQ(renderer->Mat.Shader(), "Line");
    // A grey glow over the whole line, which tints no band: its colour is the soft band's (the
    // line colour) after 70 px, half clear at both ends and opaque in the middle.
    EXPECT_EQ(renderer->Mat.Emission(), StrokeInk::kGlow);
    EXPECT_EQ(renderer->Colors.Evaluate(0), (Color{1, 0, 0, 0.35f}));
    EXPECT_EQ(renderer->Colors.Evaluate(0.5f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer->Colors.Evaluate(1), (Color{1, 0, 0, 0.35f}));
    EXPECT_FLOAT_EQ(bar->FillAmount(), 430.0f / 500.0f);
    // The pen tip follows the pointer while held and goes out on release.
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_THAT(fx->Position(), NearXY(0.3f, -0.4f));
    Release({530, 540});
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_THAT(d.FinishedLines(), ElementsAre(line));
}

TEST_F(DrawLineTest, TapMakesNoLineAndTheCharacterFallsTwoFramesAfterTheRelease) {
    Press({500, 500});
    EXPECT_EQ(Draw().StrokePoints().size(), 1u);
    EXPECT_EQ(Lines().size(), 1u);
    Release({500, 500});
    EXPECT_TRUE(Lines().empty());  // the pieceless line is destroyed by the release
    EXPECT_TRUE(Draw().FinishedLines().empty());
    EXPECT_FALSE(DrawLine::Flags(*world).FinishedDrawingTheLine);
    Idle();
    EXPECT_TRUE(DrawLine::Flags(*world).FinishedDrawingTheLine);
    EXPECT_FALSE(HasBody());
    Idle();
    EXPECT_TRUE(HasBody());
    EXPECT_EQ(Draw().CurrentInk(), 500);
}

TEST_F(DrawLineTest, HoldingStillCostsNothingButLogsTheLengthEveryFrame) {
    Press({500, 500});
    Hold({510, 500});
    Hold({510, 500});
    Hold({510, 500});
    EXPECT_EQ(Draw().StrokePoints().size(), 2u);
    EXPECT_EQ(Draw().CurrentInk(), 490);
    EXPECT_THAT(GameWorldFixture::Lines("Total Line Length: "),
                ElementsAre("Total Line Length: 0", "Total Line Length: 10",
                            "Total Line Length: 10", "Total Line Length: 10"));
}

TEST_F(DrawLineTest, ReturningToAnEarlierPointCostsInkButAddsNoPoint) {
    Press({500, 500});
    Hold({510, 500});
    Hold({500, 500});
    EXPECT_EQ(Draw().StrokePoints().size(), 2u);
    EXPECT_EQ(Draw().CurrentInk(), 480);
    EXPECT_EQ(Draw().CurrentLine()->ChildCount(), 1u);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 490.0f / 500.0f);  // the fill moves with points only
}

TEST_F(DrawLineTest, InkExactlyZeroDrawsNothingFurtherAndBelowZeroEndsDrawingNextFrame) {
    Draw().MaxInk = 20;
    Draw().ResetInk();
    Stroke({500, 500}, 10, 2, false);
    EXPECT_EQ(Draw().CurrentInk(), 0);
    EXPECT_TRUE(Draw().CanDraw());
    Hold({530, 500});  // below zero, but no ink is left to draw with: no point, no piece
    EXPECT_EQ(Draw().CurrentInk(), -10);
    EXPECT_EQ(Draw().StrokePoints().size(), 3u);
    EXPECT_EQ(Draw().CurrentLine()->ChildCount(), 2u);
    EXPECT_THAT(Toast::Flags(*world).Waiting, IsEmpty()) << "not told before drawing ends";
    Hold({540, 500});  // drawing ends for the level
    EXPECT_FALSE(Draw().CanDraw());
    EXPECT_THAT(Toast::Flags(*world).Waiting, ElementsAre("Out of ink"));
    EXPECT_EQ(Draw().CurrentInk(), 0);
    EXPECT_EQ(Draw().StrokePoints().size(), 3u);
    Release({540, 500});
    EXPECT_EQ(Draw().FinishedLines().size(), 1u);
    // Out of ink: presses are ignored and the line stays.
    Stroke({100, 100}, 10, 3);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Draw().StrokePoints().size(), 3u);
    EXPECT_THAT(Toast::Flags(*world).Waiting, ElementsAre("Out of ink")) << "told once";
}

TEST_F(DrawLineTest, TheMoveThatSpendsTheLastInkIsCutWhereTheInkRunsOut) {
    Draw().MaxInk = 25;
    Draw().ResetInk();
    Press({500, 500});
    Hold({510, 500});
    Hold({540, 500});  // 30 px asked, 15 px of ink left: the piece ends at 525 px
    EXPECT_EQ(Draw().CurrentInk(), -15);
    EXPECT_THAT(Draw().StrokePoints(),
                ElementsAre(NearXY(0, 0), NearXY(0.1f, 0), NearXY(0.25f, 0)));
    EntityRef line = Draw().CurrentLine();
    ASSERT_EQ(line->ChildCount(), 2u);
    EXPECT_THAT(line->Child(1)->Get<BoxCollider2D>()->Size.x, FloatNear(0.15f, 1e-5f));
}

TEST_F(DrawLineTest, OneSweepAcrossTheWholeScreenDrawsNoMoreThanTheInk) {
    // A pointer far off the glass is taken at the screen's edge, and the line is as long as
    // the ink, not as the sweep.
    Press({0, 0});
    Hold({5000, 5000});
    float length = 0;
    const auto& points = Draw().StrokePoints();
    for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    EXPECT_THAT(length * 100, FloatNear(500, 1e-2f));  // 100 pixels per world unit
    EXPECT_THAT(Draw().StrokePoints().back(),
                NearXY(500 / std::sqrt(2.0f) / 100 - 5, 5 - 500 / std::sqrt(2.0f) / 100));
}

TEST_F(DrawLineTest, AFingerAlreadyDownWhenTheLevelStartsIsChargedOnlyItsOwnTravel) {
    // No press is seen (it came before a reload): drawing begins at the first held frame, where
    // the finger is, not at the screen's corner.
    Hold({700, 600});
    EXPECT_EQ(Draw().CurrentInk(), 500);
    Hold({700, 600});
    Hold({720, 600});
    EXPECT_EQ(Draw().CurrentInk(), 480);
    ASSERT_TRUE(Draw().CurrentLine());
    EXPECT_EQ(Draw().CurrentLine()->ChildCount(), 1u);
    Release({720, 600});
    EXPECT_EQ(Draw().FinishedLines().size(), 1u);
}

TEST_F(DrawLineTest, ReleaseInTheFrameInkRunsOutIsSeenOnlyIfTheHoldStaysAboveZero) {
    Draw().MaxInk = 5;
    Draw().ResetInk();
    Press({500, 500});
    // Ink goes below zero in this frame's hold: the frame ends before the release is seen.
    Step(false, true, true, {510, 500});
    Idle();
    Idle();
    EXPECT_FALSE(DrawLine::Flags(*world).FinishedDrawingTheLine);
    EXPECT_FALSE(HasBody());
}

TEST_F(DrawLineTest, PieceMaterialAndColourFollowTheStrokeLengthWithBoundariesInTheLowerClass) {
    Stroke({100, 500}, 10, 20);  // pieces made at 10, 20, ... 200 px
    ASSERT_EQ(Lines().size(), 1u);
    std::vector<std::string> expected;
    for (int l = 10; l <= 200; l += 10)
        expected.push_back(l <= 80 ? "Soft" : (l <= 130 ? "Medium" : "High"));
    EXPECT_EQ(PieceMaterials(Lines()[0]), expected);
    // Each piece shows its band's colour at its middle: what bounces harder looks different.
    const Gradient& colours = Lines()[0]->Get<PolylineRenderer>()->Colors;
    for (int i = 0; i < 20; ++i) {
        Color c = colours.Evaluate((10.0f * static_cast<float>(i) + 5) / 200);
        c.a = 1;
        const Color band = expected[size_t(i)] == "Soft"     ? Color{1, 0, 0, 1}
                           : expected[size_t(i)] == "Medium" ? StrokeInk::kMediumColor
                                                             : StrokeInk::kHighColor;
        EXPECT_EQ(c, band) << "piece " << i << " (" << expected[size_t(i)] << ")";
    }

    // The length starts again with each stroke.
    Stroke({100, 200}, 10, 8);
    EXPECT_EQ(PieceMaterials(Lines()[0]), std::vector<std::string>(8, "Soft"));
}

TEST_F(DrawLineTest, NewPressDestroysThePreviousLineAndInkCarriesOn) {
    Stroke({100, 500}, 10, 3);
    EntityRef first = Draw().CurrentLine();
    Press({200, 200});
    EXPECT_FALSE(first);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_NE(Draw().CurrentLine(), first);
    Hold({210, 200});
    Release({210, 200});
    EXPECT_EQ(Draw().CurrentInk(), 500 - 30 - 10);
}

TEST_F(DrawLineTest, TapAfterAStrokeStillDestroysThePreviousLine) {
    Stroke({100, 500}, 10, 3);
    EntityRef first = Draw().CurrentLine();
    Press({300, 300});
    Release({300, 300});
    // The previous line (the last with pieces) is destroyed by the press itself.
    EXPECT_FALSE(first);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DrawLineTest, ReleaseWithoutAPressFinishesWithoutALineAndDropsTheCharacter) {
    Release({500, 500});
    Idle();
    Idle();
    EXPECT_TRUE(HasBody());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DrawLineTest, EachRaisedLineHitPutsOneParticleUnderTheCharacter) {
    LineCollision::Flags(*world).CharacterCollidedWithLine = true;
    Idle();
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    ASSERT_EQ(character->ChildCount(), 1u);
    Entity& spark = *character->Child(0);
    EXPECT_EQ(spark.Name(), "Spark");
    EXPECT_EQ(spark.LocalPosition(), (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(spark.LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(spark.Position(), (Vec3{2, 3.5f, 0}));
    Idle();
    EXPECT_EQ(character->ChildCount(), 1u);
    LineCollision::Flags(*world).CharacterCollidedWithLine = true;
    Idle();
    EXPECT_EQ(character->ChildCount(), 2u);
}

TEST_F(DrawLineTest, ResetInkRefillsAndClearsEveryLineButKeepsTheStrokeState) {
    Stroke({100, 500}, 10, 5);
    EntityRef foreign = world->CreateEntity("Line");
    foreign->SetTag("Line");
    Idle();
    Idle();
    ASSERT_TRUE(HasBody());
    Draw().ResetInk();
    Idle();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(foreign);
    EXPECT_EQ(Draw().CurrentInk(), 500);
    EXPECT_EQ(bar->FillAmount(), 1);
    EXPECT_TRUE(drawing->ActiveSelf());
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_TRUE(DrawLine::Flags(*world).FinishedDrawingTheLine);  // the character keeps falling
}

TEST_F(DrawLineTest, PiecesOfOneLineHitInOneStepRaiseOneParticleAndRemoveTheLine) {
    Stroke({100, 500}, 10, 4);
    EntityRef line = Lines().at(0);
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(0), character);
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(1), character);
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(2), character);
    Idle();
    EXPECT_FALSE(line);
    Idle();
    EXPECT_EQ(character->ChildCount(), 1u);
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
}

// The character carries PlayerTouch: a press over it switches drawing off until the release.
class DrawLineTouchTest : public DrawLineTest {
  protected:
    DrawLineTouchTest() {
        PlayerTouch& touch = character->Add<PlayerTouch>();
        touch.ParentObject = character;
        touch.DrawLineController = drawing;
    }
    void PressOnCharacter(Vec2 px) {
        hooks->Pointer(ScriptedHooks::Kind::PointerPress, character);
        Press(px);
    }
    void ReleaseFromCharacter(Vec2 px) {
        hooks->Pointer(ScriptedHooks::Kind::PointerRelease, character);
        Release(px);
    }
};

TEST_F(DrawLineTouchTest, TapOnTheCharacterBeforeAnyStrokeDropsItWithoutALine) {
    PressOnCharacter({700, 200});
    EXPECT_FALSE(drawing->ActiveSelf());
    ReleaseFromCharacter({700, 200});
    EXPECT_TRUE(drawing->ActiveSelf());
    EXPECT_TRUE(Lines().empty());
    Idle();
    Idle();
    EXPECT_TRUE(HasBody());
    EXPECT_THAT(GameWorldFixture::Lines("Sprite"),
                ElementsAre("Sprite Clicked!", "Sprite Unclicked!"));
}

TEST_F(DrawLineTouchTest, DragStartedOnTheCharacterDrawsNothingAndKeepsLineHitsPending) {
    PressOnCharacter({700, 200});
    LineCollision::Flags(*world).CharacterCollidedWithLine = true;
    for (int i = 1; i <= 5; ++i) Hold({700.0f + 20.0f * float(i), 200});
    EXPECT_TRUE(LineCollision::Flags(*world).CharacterCollidedWithLine);  // nobody reacted yet
    EXPECT_EQ(Draw().CurrentInk(), 500);
    EXPECT_TRUE(Lines().empty());
    ReleaseFromCharacter({800, 200});
    EXPECT_FALSE(LineCollision::Flags(*world).CharacterCollidedWithLine);
    EXPECT_EQ(character->ChildCount(), 1u);  // the particle, made when drawing ran again
    Idle();
    Idle();
    EXPECT_TRUE(HasBody());
}

TEST_F(DrawLineTouchTest, TouchAfterAFinishedStrokeNeitherDrawsNorRemovesTheLine) {
    Stroke({100, 500}, 10, 3);
    EntityRef line = Lines().at(0);
    PressOnCharacter({700, 200});
    Hold({720, 200});
    ReleaseFromCharacter({720, 200});
    Idle();
    EXPECT_TRUE(line);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Draw().CurrentInk(), 470);
}

TEST_F(DrawLineTouchTest, AOneFrameTapOnTheCharacterKeepsTheFinishedLine) {
    Stroke({100, 500}, 10, 3);
    EntityRef line = Lines().at(0);
    // Press and release in one frame: the release switches drawing on before it runs.
    hooks->Pointer(ScriptedHooks::Kind::PointerPress, character);
    hooks->Pointer(ScriptedHooks::Kind::PointerRelease, character);
    Step(true, false, true, {700, 200});
    Idle();
    EXPECT_TRUE(line);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Draw().FinishedLines().size(), 1u);
    EXPECT_EQ(Draw().CurrentInk(), 470);
}

TEST_F(DrawLineTouchTest, ReleaseDoesNotSwitchDrawingBackOnWithoutParentObject) {
    character->Get<PlayerTouch>()->ParentObject = {};
    PressOnCharacter({700, 200});
    ReleaseFromCharacter({700, 200});
    EXPECT_FALSE(drawing->ActiveSelf());
    Idle();
    Idle();
    EXPECT_FALSE(HasBody());
    EXPECT_EQ(log.Count("Sprite Unclicked!"), 1);
}

}  // namespace
}  // namespace brasvel::test
