#include "platform/render/TrailRenderer.h"

#include "platform/scene/Entity.h"

namespace brasvel {

void TrailRenderer::SyncSettings() {
    TrailSettings& s = trail_.Settings();
    s.time = Time;
    s.minVertexDistance = MinVertexDistance;
    s.startWidth = StartWidth;
    s.endWidth = EndWidth;
    s.startColor = StartColor;
    s.endColor = EndColor;
    s.capVertices = CapVertices;
    s.emitting = Emitting;
}

void TrailRenderer::LateUpdate(const FrameClock& clock) {
    SyncSettings();
    trail_.Update(GetEntity().Position().XY(), clock.deltaTime);
}

void TrailRenderer::Draw(DrawList& out, Renderer* renderer) {
    SyncSettings();
    trail_.BuildMesh(mesh_);
    if (mesh_.Empty()) return;
    out.AddMesh(DrawState::FromMaterial(Mat, CachedTexture(Texture, renderer), SortingOrder),
                mesh_);
}

}  // namespace brasvel
