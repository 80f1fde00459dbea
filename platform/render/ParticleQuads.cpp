#include "platform/render/ParticleQuads.h"

#include <cmath>

namespace brasvel {

void AppendParticleQuads(DrawList& list, const ParticleSystem& system, const DrawState& state,
                         const Affine2D& localToWorld, UvRect uvRect) {
    const bool local = system.Settings().simulationSpace == SimulationSpace::Local;
    const bool sheet = system.Settings().textureSheet.enabled;
    const Affine2D& xf = local ? localToWorld : Affine2D{};
    const float uw = uvRect.right - uvRect.left, vh = uvRect.top - uvRect.bottom;
    std::array<MeshVertex, 4> quad;
    for (const Particle& p : system.Particles()) {
        UvRect uv = uvRect;
        if (sheet) {
            UvRect tile = system.SheetUv(p);
            uv = {uvRect.left + tile.left * uw, uvRect.bottom + tile.bottom * vh,
                  uvRect.left + tile.right * uw, uvRect.bottom + tile.top * vh};
        }
        const float h = p.size * 0.5f;
        const float a = -p.rotation * kDegToRad;
        const Vec2 r = Vec2{std::cos(a), std::sin(a)} * h;
        const Vec2 up{-r.y, r.x};
        const Vec2 corners[4] = {p.position - r - up, p.position - r + up, p.position + r + up,
                                 p.position + r - up};
        const Vec2 uvs[4] = {
            {uv.left, uv.bottom}, {uv.left, uv.top}, {uv.right, uv.top}, {uv.right, uv.bottom}};
        for (int i = 0; i < 4; ++i) quad[i] = {xf.Apply(corners[i]), p.color, uvs[i]};
        list.AddQuad(state, quad);
    }
}

}  // namespace brasvel
