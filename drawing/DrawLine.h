// The freehand drawing of a level: while the pointer is held it turns the pointer's path into
// a polyline with one thin box-collider piece per pair of points, spending one unit of ink per
// screen pixel travelled; the release finishes the stroke and, two frames later, the hanging
// character gets its body and falls onto the line.
#pragma once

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

class BoxCollider2D;
class World;
class PolylineRenderer;

class DrawLine : public Behaviour {
  public:
    TemplateRef CollisionParticle;  // copied onto the character on each line hit
    EntityRef LightCharacter;
    struct SharedFlags {
        // A stroke has been finished; the character gets its body while this is set.
        bool FinishedDrawingTheLine = false;
    };
    static SharedFlags& Flags(World& world);
    float MaxInk = 0;  // reference pixels of pointer travel (StrokeInk)
    Ref<UiImage> ProgressImageInkBar;
    Material LineMaterial;
    EntityRef LineFX;                        // pen-tip effect following the pointer
    Color LineColor;                         // emission colour of the line
    PhysicsMaterialRef JumpyMaterialHigh;    // pieces made after more than 130 px of stroke
    PhysicsMaterialRef JumpyMaterialMedium;  // after more than 80 and up to 130 px
    PhysicsMaterialRef JumpyMaterialSoft;    // within the first 80 px

    static void Describe(ClassTable<DrawLine>& t) {
        t.Field<&DrawLine::CollisionParticle>()
            .Field<&DrawLine::LightCharacter>()
            .Field<&DrawLine::MaxInk>()
            .Field<&DrawLine::ProgressImageInkBar>()
            .Field<&DrawLine::LineMaterial>()
            .Field<&DrawLine::LineFX>()
            .Field<&DrawLine::LineColor>()
            .Field<&DrawLine::JumpyMaterialHigh>()
            .Field<&DrawLine::JumpyMaterialMedium>()
            .Field<&DrawLine::JumpyMaterialSoft>()
            .Method<&DrawLine::ResetInk>()
            .Method<&DrawLine::ClearAll>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Gives back all ink and removes every line (a control of the scene).
    void ResetInk();
    // Destroys every entity tagged "Line", whoever drew it.
    void ClearAll();

    // Read-outs for tests and tools.
    float CurrentInk() const { return _currentInk; }
    bool CanDraw() const { return _canDraw; }
    EntityRef CurrentLine() const { return _currentLine; }
    const std::vector<EntityRef>& FinishedLines() const { return _listLine; }
    const std::vector<Vec2>& StrokePoints() const { return _listPoint; }

  private:
    float CalculateInk() const;
    void CreateLine();
    void SetGradientLine(PolylineRenderer& renderer, float travel) const;
    void BeginStroke();
    void Hold();
    void AddPiece(Vec2 a, Vec2 b);

    std::vector<EntityRef> _listLine;
    std::vector<Vec2> _listPoint;
    PointSet _pointSet;  // the same points, for the duplicate check
    EntityRef _currentLine;
    EntityRef _currentColliderObject;
    Ref<BoxCollider2D> _currentSegmentBox;
    Ref<PolylineRenderer> _currentPolyline;
    bool _stopHolding = false;
    float _distance = 0;
    Vec2 _itemStartPos;
    float _currentInk = 0;
    bool _canDraw = false;
    EntityRef _previousLine;
    float _lineLength = 0;
    bool _strokeBegun = false;  // the current stroke has its line and start position
};

}  // namespace brasvel
