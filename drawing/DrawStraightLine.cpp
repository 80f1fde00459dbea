#include "drawing/DrawStraightLine.h"

#include <cstdint>
#include <stdexcept>

#include "drawing/LineCollision.h"
#include "drawing/StrokeInk.h"
#include "frame/GlobalRefs.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "platform/io/PreferencesStore.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

DrawStraightLine::SharedFlags& DrawStraightLine::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

namespace {
constexpr float kLineWidth = 0.25f;
constexpr int kCapVertices = 3;
constexpr int kLineSortingOrder = 500;
constexpr int kCapSortingOrder = 500;
constexpr float kCapScale = 1.0f / 3.0f;
constexpr int kMinPointsForCaps = 3;
}  // namespace

const TemplateRef* DrawStraightLine::ParticleForSkin(int skin) const {
    switch (skin) {
        case 0:
        case 7:
        case 10:
        case 11:
            return &ParticlePurple;
        case 1:
        case 8:
            return &ParticleGreen;
        case 2:
        case 6:
            return &ParticleCyan;
        case 3:
        case 9:
            return &ParticleBlue;
        case 4:
            return &ParticleRed;
        case 5:
            return &ParticleOrange;
        default:
            return nullptr;
    }
}

void DrawStraightLine::OnCreate() {
    SetCollisionParticle();
}

void DrawStraightLine::SetCollisionParticle() {
    _aquiredSkin = Prefs().GetInt(PrefKeys::SkinAquired, 0);
    // A skin number the table does not know keeps the scene's own effect.
    if (const TemplateRef* particle = ParticleForSkin(_aquiredSkin)) CollisionParticle = *particle;
}

void DrawStraightLine::OnFirstFrame() {
    Flags(GetWorld()).FinishedDrawingTheLine = false;
    _canDraw = StrokeInk::FillBar(ProgressImageInkBar.Get(), MaxInk, _currentInk);
}

float DrawStraightLine::CalculateInk() const {
    return StrokeInk::Fraction(_currentInk, MaxInk);
}

void DrawStraightLine::OnFrame() {
    World& world = GetWorld();

    // The flag read here was written one frame earlier, so the body arrives on the second
    // frame after the release.
    StrokeInk::DropAfterRelease(Flags(world).FinishedDrawingTheLine, LightCharacter, _stopHolding);

    if (StrokeInk::TakeLineHit(world, CollisionParticle, LightCharacter)) {
        if (SoundManager* sound = GlobalRefs::Of(world).SoundManager.Get())
            sound->PlayOneShot("Boop1");
    }

    const PointerFrame& pointer = world.Pointer();
    if (!StrokeInk::RunOut(world, _currentInk, _canDraw)) {
        if (_canDraw && !StrokeInk::PressOnCharacter(world)) {
            if (pointer.wentDown) {
                _stopHolding = false;
                _listPoint.clear();
                _pointSet.Clear();
                CreateLine();
                _itemStartPos = pointer.position;
                if (_previousLine) world.Destroy(_previousLine);
                // The caps of the last stroke go with every new one, also when its line was
                // already removed (ResetInk), so a level never shows two pairs.
                DestroyCaps();
            }
            if (pointer.held && !_stopHolding) Hold();
        }
        if (_currentInk < 0) return;
    }

    if (pointer.wentUp && !_stopHolding) Release();
}

void DrawStraightLine::Hold() {
    World& world = GetWorld();
    const Vec2 screen = world.Pointer().position;
    Camera* camera = Camera::Main(world);
    if (!camera) throw std::runtime_error("DrawStraightLine: no main camera to place the line");

    _distance = Distance(_itemStartPos, screen) *
                StrokeInk::ReferenceScale(camera, ProgressImageInkBar.Get());
    // As freehand: the move that spends the last ink ends the bar where the ink runs out, so
    // the bar never spans more than the level's ink; the ink still goes below zero, which ends
    // drawing for the level in the next frame.
    float drawn = 0;
    const Vec2 w = camera->ScreenToWorld(
        StrokeInk::Reach(_itemStartPos, screen, _distance, _currentInk, drawn));
    _lineLength += drawn;
    const Vec2 moved = _itemStartPos - screen;
    if (moved.x * moved.x + moved.y * moved.y >= 1e-10f) {
        _currentInk -= _distance;
        _itemStartPos = screen;
    }

    // A point already in this stroke is not added again; the set answers in constant time,
    // so a held frame costs the same however long the stroke is.
    if (!_pointSet.Insert(w)) return;

    if (UiImage* bar = ProgressImageInkBar.Get()) bar->SetFillAmount(CalculateInk());
    _listPoint.push_back(w);
    PolylineRenderer* line = _currentPolyline.Get();
    if (!line) return;
    line->CapVertices = kCapVertices;
    line->SortingOrder = kLineSortingOrder;
    if (_listPoint.size() == 1) {
        line->SetPositionCount(1);
        line->SetPosition(0, Vec3{w.x, w.y, 0});
        return;
    }
    // Simplifying the whole stroke with a tolerance wider than the screen keeps exactly its
    // first and latest point, so the renderer is given those two; the loop draws the segment
    // there and back.
    line->Loop = true;
    line->SetPositionCount(2);
    line->SetPosition(0, Vec3{_listPoint.front().x, _listPoint.front().y, 0});
    line->SetPosition(1, Vec3{w.x, w.y, 0});
    ShowBand(*line);
    RebuildSegment();
}

void DrawStraightLine::RebuildSegment() {
    PolylineRenderer& line = *_currentPolyline.Get();
    const Vec2 a = line.GetPosition(0).XY();
    const Vec2 b = line.GetPosition(1).XY();
    // A stroke that came back to its start has no edge to stand on: the last piece stays.
    if (!EdgeCollider2D::MakesEdge(a, b)) return;

    World& world = GetWorld();
    EntityRef piece = world.CreateEntity("Collider");
    piece->Add<LineCollision>();
    // Points and material are set before the collider starts, so its shape is built once.
    piece->AddSetUp<EdgeCollider2D>([&](EdgeCollider2D& edge) {
        edge.Points = {a, b};
        edge.Material = StrokeInk::MaterialFor(_lineLength, JumpyMaterialSoft, JumpyMaterialMedium,
                                               JumpyMaterialHigh);
    });
    if (_currentLine) {
        piece->SetParent(_currentLine, true);
        // Only the newest piece outlives the frame: it spans the whole segment so far.
        const size_t count = _currentLine->ChildCount();
        for (size_t i = 0; i + 1 < count; ++i) world.Destroy(_currentLine->Child(i));
    }
    _previousLine = _currentLine;
}

void DrawStraightLine::Release() {
    World& world = GetWorld();
    _stopHolding = true;
    _lineLength = 0;
    if (PolylineRenderer* line = _currentPolyline.Get();
        line && _listPoint.size() >= size_t(kMinPointsForCaps)) {
        _firstCircle = MakeCap("FirstCircle", line->GetPosition(0));
        _secondCircle = MakeCap("SecondCircle", line->GetPosition(1));
    }
    if (!_currentLine) return;
    const size_t count = _currentLine->ChildCount();
    if (count >= 1) {
        for (size_t i = 0; i + 1 < count; ++i) world.Destroy(_currentLine->Child(i));
        _listLine.push_back(_currentLine);
    } else {
        // A stroke without a piece (a tap) leaves no line behind.
        world.Destroy(_currentLine);
    }
}

EntityRef DrawStraightLine::MakeCap(const char* name, Vec3 at) {
    EntityRef cap = GetWorld().CreateEntity(name);
    SpriteRenderer& sprite = cap->Add<SpriteRenderer>();
    sprite.SortingOrder = kCapSortingOrder;
    sprite.SetSprite(SpriteImg);
    cap->SetLocalScale(cap->LocalScale() * kCapScale);
    cap->SetPosition(at);
    return cap;
}

void DrawStraightLine::DestroyCaps() {
    World& world = GetWorld();
    if (_firstCircle) world.Destroy(_firstCircle);
    if (_secondCircle) world.Destroy(_secondCircle);
}

void DrawStraightLine::CreateLine() {
    EntityRef line = GetWorld().CreateEntity("Line");
    line->SetTag("Line");
    _currentLine = line;
    PolylineRenderer& renderer = line->Add<PolylineRenderer>();
    _currentPolyline = Ref<PolylineRenderer>(&renderer);
    renderer.Mat = LineMaterial;  // the renderer's own copy
    renderer.Mat.EnableKeyword(Material::kEmissionKeyword);
    renderer.SetPositionCount(0);
    renderer.StartWidth = kLineWidth;
    renderer.EndWidth = kLineWidth;
    renderer.UseWorldSpace = false;
    ShowBand(renderer);
}

void DrawStraightLine::ShowBand(PolylineRenderer& renderer) const {
    // The single edge has the surface of the whole stroke's travel so far: the bar shows that
    // band's colour, glow and all (the bar is one colour), and changes as the stroke crosses
    // into the next.
    const Color band = StrokeInk::BandColor(_lineLength, LineColor);
    renderer.Mat.SetColor(Material::kEmissionColor, band);
    renderer.SetColors(band, band);
}

void DrawStraightLine::ResetInk() {
    Entity& self = GetEntity();
    self.SetActive(false);
    ClearAll();
    _canDraw = true;
    _currentInk = MaxInk;
    if (UiImage* bar = ProgressImageInkBar.Get()) bar->SetFillAmount(CalculateInk());
    self.SetActive(true);
}

void DrawStraightLine::ClearAll() {
    World& world = GetWorld();
    for (const EntityRef& line : world.FindAllWithTag("Line")) world.Destroy(line);
}

}  // namespace brasvel
