#include "drawing/DrawLine.h"

#include <cmath>
#include <stdexcept>

#include "drawing/LineCollision.h"
#include "drawing/StrokeInk.h"
#include "platform/core/Log.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

DrawLine::SharedFlags& DrawLine::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

namespace {
constexpr float kLineWidth = 0.2f;
constexpr float kPieceThickness = 0.1f;
constexpr int kCapVertices = 3;
constexpr int kLineSortingOrder = 500;
}  // namespace

void DrawLine::OnFirstFrame() {
    Flags(GetWorld()).FinishedDrawingTheLine = false;
    _canDraw = StrokeInk::FillBar(ProgressImageInkBar.Get(), MaxInk, _currentInk);
}

float DrawLine::CalculateInk() const {
    return StrokeInk::Fraction(_currentInk, MaxInk);
}

void DrawLine::OnFrame() {
    World& world = GetWorld();

    // The flag read here was written one frame earlier, so the body arrives on the second
    // frame after the release.
    StrokeInk::DropAfterRelease(Flags(world).FinishedDrawingTheLine, LightCharacter, _stopHolding);

    StrokeInk::TakeLineHit(world, CollisionParticle, LightCharacter);

    const PointerFrame& pointer = world.Pointer();
    if (!StrokeInk::RunOut(world, _currentInk, _canDraw)) {
        if (_canDraw && !StrokeInk::PressOnCharacter(world)) {
            if (pointer.wentDown) {
                _stopHolding = false;
                BeginStroke();
            } else if (pointer.held && !_stopHolding && !_strokeBegun) {
                // A finger already down when the level started: its stroke starts where it is.
                BeginStroke();
            }
            if (pointer.held && !_stopHolding) Hold();
        }
        if (_currentInk < 0) return;
    }

    if (pointer.wentUp && !_stopHolding) {
        _stopHolding = true;
        _strokeBegun = false;
        _lineLength = 0;
        if (LineFX) LineFX->SetActive(false);
        if (_currentLine) {
            // A stroke without a piece (a tap) leaves no line behind.
            if (_currentLine->ChildCount() >= 1)
                _listLine.push_back(_currentLine);
            else
                world.Destroy(_currentLine);
        }
    }
}

void DrawLine::BeginStroke() {
    World& world = GetWorld();
    _strokeBegun = true;
    _listPoint.clear();
    _pointSet.Clear();
    CreateLine();
    _itemStartPos = world.Pointer().position;
    if (_previousLine) world.Destroy(_previousLine);
}

void DrawLine::Hold() {
    World& world = GetWorld();
    const Vec2 pointer = world.Pointer().position;
    Camera* camera = Camera::Main(world);
    if (!camera) throw std::runtime_error("DrawLine: no main camera to place the line");

    UiImage* bar = ProgressImageInkBar.Get();
    // Travel is counted in every held frame, also a still one (0 then), in reference pixels.
    _distance = Distance(_itemStartPos, pointer) * StrokeInk::ReferenceScale(camera, bar);
    // The move that spends the last ink is drawn only as far as the ink reaches; the ink still
    // goes below zero, which ends drawing for the level in the next frame.
    float drawn = 0;
    const Vec2 screen = StrokeInk::Reach(_itemStartPos, pointer, _distance, _currentInk, drawn);
    const Vec2 w = camera->ScreenToWorld(screen);
    _lineLength += drawn;
    Log().Write("Total Line Length: ", _lineLength);
    const Vec2 moved = _itemStartPos - pointer;
    if (moved.x * moved.x + moved.y * moved.y >= 1e-10f) {
        _currentInk -= _distance;
        _itemStartPos = pointer;
    }

    if (LineFX) {
        LineFX->SetPosition(Vec3{w.x, w.y, 0});
        LineFX->SetActive(true);
    }

    // A point already in this stroke is not added again (no zero-length piece).
    if (!_pointSet.Insert(w)) return;

    if (bar) bar->SetFillAmount(CalculateInk());
    _listPoint.push_back(w);
    const int n = static_cast<int>(_listPoint.size());
    if (PolylineRenderer* line = _currentPolyline.Get()) {
        line->SetPositionCount(n);
        line->SetPosition(n - 1, Vec3{w.x, w.y, 0});
        line->CapVertices = kCapVertices;
        line->SortingOrder = kLineSortingOrder;
        SetGradientLine(*line, _lineLength);
    }
    if (n >= 2) AddPiece(_listPoint[size_t(n) - 2], _listPoint[size_t(n) - 1]);
}

void DrawLine::AddPiece(Vec2 a, Vec2 b) {
    World& world = GetWorld();
    // Made under its line at once and placed in world terms through it: the same local
    // placement as re-parenting a top-level piece while keeping its world placement, as the line
    // is never scaled (made by CreateLine at the top level), without the steps in between.
    EntityRef piece = world.CreateEntity("Collider", _currentLine);
    _currentColliderObject = piece;
    piece->Add<LineCollision>();
    const Vec2 mid = (a + b) / 2;
    const Vec2 dir = (b - a).Normalized();
    piece->SetRotation(Vec3{0, 0, std::atan2(dir.y, dir.x) * kRadToDeg});
    piece->SetPosition(Vec3{mid.x, mid.y, 0});

    // Size and material are set before the collider starts, so its shape is built once.
    BoxCollider2D& box = piece->AddSetUp<BoxCollider2D>([&](BoxCollider2D& c) {
        c.Size = Vec2{(b - a).Length(), kPieceThickness};
        // Its surface runs on smoothly into the pieces before and after it, so where the
        // joints fall under the character does not change its bounce.
        c.SmoothJoins = true;
        // The travel already includes this frame.
        c.Material = StrokeInk::MaterialFor(_lineLength, JumpyMaterialSoft, JumpyMaterialMedium,
                                            JumpyMaterialHigh);
    });
    _currentSegmentBox = Ref<BoxCollider2D>(&box);
    _previousLine = _currentLine;
}

void DrawLine::CreateLine() {
    EntityRef line = GetWorld().CreateEntity("Line");
    line->SetTag("Line");
    _currentLine = line;
    PolylineRenderer& renderer = line->Add<PolylineRenderer>();
    _currentPolyline = Ref<PolylineRenderer>(&renderer);
    renderer.Mat = LineMaterial;  // the renderer's own copy
    // The colour is the line's own, band by band along it; the glow over the whole line is
    // grey, which a coloured one (it is one colour for all the line) would wash the bands out.
    renderer.Mat.EnableKeyword(Material::kEmissionKeyword);
    renderer.Mat.SetColor(Material::kEmissionColor, StrokeInk::kGlow);
    renderer.SetPositionCount(0);
    renderer.StartWidth = kLineWidth;
    renderer.EndWidth = kLineWidth;
    renderer.UseWorldSpace = false;
    SetGradientLine(renderer, 0);
}

void DrawLine::SetGradientLine(PolylineRenderer& renderer, float travel) const {
    // Coloured by the surface each stretch has (soft, medium, high by the travel when it was
    // drawn), so the bounce a stretch gives can be seen before the character lands on it.
    renderer.Colors = StrokeInk::BandGradient(travel, LineColor);
}

void DrawLine::ResetInk() {
    Entity& self = GetEntity();
    self.SetActive(false);
    if (LineFX) LineFX->SetActive(false);
    ClearAll();
    _canDraw = true;
    _currentInk = MaxInk;
    if (UiImage* bar = ProgressImageInkBar.Get()) bar->SetFillAmount(CalculateInk());
    self.SetActive(true);
}

void DrawLine::ClearAll() {
    World& world = GetWorld();
    for (const EntityRef& line : world.FindAllWithTag("Line")) world.Destroy(line);
}

}  // namespace brasvel
