// The straight drawing of a level: however the pointer wanders, the line runs straight from
// where the stroke began to the pointer's latest point, and its one collider is a two-point
// edge along that segment, rebuilt each held frame. Ink, the bar, the release of the
// character and the surface by travel follow the freehand rules (StrokeInk); a release of a
// stroke of three or more points puts round caps on both ends, and the collision effect is
// chosen by the player's skin.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/PointSet.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialCodec.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

class World;
class PolylineRenderer;

class DrawStraightLine : public Behaviour {
  public:
    EntityRef LightCharacter;
    struct SharedFlags {
        // A stroke has been finished; the character gets its body while this is set.
        bool FinishedDrawingTheLine = false;
    };
    static SharedFlags& Flags(World& world);
    float MaxInk = 0;  // reference pixels of pointer travel
    Ref<UiImage> ProgressImageInkBar;
    Material LineMaterial;
    Color LineColor;
    PhysicsMaterialRef JumpyMaterialHigh;    // after more than 130 px of stroke
    PhysicsMaterialRef JumpyMaterialMedium;  // after more than 80 and up to 130 px
    PhysicsMaterialRef JumpyMaterialSoft;    // within the first 80 px
    AssetPath SpriteImg;                     // the end caps' picture
    TemplateRef CollisionParticle;           // replaced on create by the skin's colour
    TemplateRef ParticleOrange, ParticleBlue, ParticleGreen, ParticlePurple, ParticleRed,
        ParticleCyan;

    static void Describe(ClassTable<DrawStraightLine>& t) {
        t.Field<&DrawStraightLine::LightCharacter>()
            .Field<&DrawStraightLine::MaxInk>()
            .Field<&DrawStraightLine::ProgressImageInkBar>()
            .Field<&DrawStraightLine::LineMaterial>()
            .Field<&DrawStraightLine::LineColor>()
            .Field<&DrawStraightLine::JumpyMaterialHigh>()
            .Field<&DrawStraightLine::JumpyMaterialMedium>()
            .Field<&DrawStraightLine::JumpyMaterialSoft>()
            .Field<&DrawStraightLine::SpriteImg>()
            .Field<&DrawStraightLine::CollisionParticle>()
            .Field<&DrawStraightLine::ParticleOrange>()
            .Field<&DrawStraightLine::ParticleBlue>()
            .Field<&DrawStraightLine::ParticleGreen>()
            .Field<&DrawStraightLine::ParticlePurple>()
            .Field<&DrawStraightLine::ParticleRed>()
            .Field<&DrawStraightLine::ParticleCyan>()
            .Method<&DrawStraightLine::ResetInk>()
            .Method<&DrawStraightLine::ClearAll>();
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Gives back all ink and removes every line (a control of the scene); the end caps stay.
    void ResetInk();
    // Destroys every entity tagged "Line", whoever drew it.
    void ClearAll();

    // The collision effect for a skin number; null for a number outside 0 to 11.
    const TemplateRef* ParticleForSkin(int skin) const;

    // Read-outs for tests and tools.
    float CurrentInk() const { return _currentInk; }
    bool CanDraw() const { return _canDraw; }
    float LineLength() const { return _lineLength; }
    EntityRef CurrentLine() const { return _currentLine; }
    EntityRef FirstCircle() const { return _firstCircle; }
    EntityRef SecondCircle() const { return _secondCircle; }
    const std::vector<EntityRef>& FinishedLines() const { return _listLine; }
    const std::vector<Vec2>& StrokePoints() const { return _listPoint; }

  private:
    float CalculateInk() const;
    void ShowBand(PolylineRenderer& renderer) const;
    void CreateLine();
    void SetCollisionParticle();
    void Hold();
    void RebuildSegment();
    void Release();
    EntityRef MakeCap(const char* name, Vec3 at);
    void DestroyCaps();

    std::vector<EntityRef> _listLine;
    std::vector<Vec2> _listPoint;
    PointSet _pointSet;  // the same points, for the duplicate check
    EntityRef _currentLine;
    Ref<PolylineRenderer> _currentPolyline;
    bool _stopHolding = false;
    float _distance = 0;  // reference pixels
    Vec2 _itemStartPos;   // screen pixels
    float _currentInk = 0;
    bool _canDraw = false;
    EntityRef _previousLine;
    float _lineLength = 0;
    int _aquiredSkin = 0;
    EntityRef _firstCircle;
    EntityRef _secondCircle;
};

}  // namespace brasvel
