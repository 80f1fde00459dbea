// A motion trail behind its entity: the world positions the entity passed through, each aged
// by scaled time and dropped after `Time` seconds, drawn as a line that runs from the start
// width and colour at the entity to the end values at the oldest point.
#pragma once

#include "platform/render/MaterialCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/Trail.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class TrailRenderer : public WorldRenderer {
  public:
    float Time = 5;  // seconds a point lives
    float MinVertexDistance = 0.1f;
    float StartWidth = 1;
    float EndWidth = 0;
    Color StartColor = colors::White;
    Color EndColor = colors::White;
    int CapVertices = 0;
    bool Emitting = true;
    int SortingOrder = 0;
    AssetPath Texture;  // empty: plain colour
    Material Mat;

    static void Describe(ClassTable<TrailRenderer>& t) {
        t.Field<&TrailRenderer::Time>()
            .Field<&TrailRenderer::MinVertexDistance>()
            .Field<&TrailRenderer::StartWidth>()
            .Field<&TrailRenderer::EndWidth>()
            .Field<&TrailRenderer::StartColor>()
            .Field<&TrailRenderer::EndColor>()
            .Field<&TrailRenderer::CapVertices>()
            .Field<&TrailRenderer::Emitting>()
            .Field<&TrailRenderer::SortingOrder>()
            .Field<&TrailRenderer::Texture>()
            .Field("Material", &TrailRenderer::Mat);
    }

    // Forgets every recorded point (after a jump, so no streak joins the two places).
    void Clear() { trail_.Clear(); }
    const Trail& GetTrail() const { return trail_; }

    void LateUpdate(const FrameClock& clock) override;
    void Draw(DrawList& out, Renderer* renderer) override;

  protected:
    // A trail starts afresh each time it comes back, not from where it was switched off.
    void OnEnable() override { trail_.Clear(); }

  private:
    void SyncSettings();

    Trail trail_;
    Mesh mesh_;
};

}  // namespace brasvel
