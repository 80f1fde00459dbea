#include "uiparticles/ParticleSystemOnUi.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/scene/Entity.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

void ParticleSystemOnUi::OnCreate() {
    if (!Initialize()) SetEnabled(false);
}

bool ParticleSystemOnUi::Initialize() {
    Entity& e = GetEntity();
    if (!_particleSystem) {
        auto* emitter = e.Get<ParticleEmitter>();
        if (!emitter) return false;
        _particleSystem = Ref<ParticleEmitter>(emitter);
    }
    ParticleEmitter& emitter = *_particleSystem;
    // Ours from now on: the world's renderer must not run it a second time.
    emitter.DrivenByOwner = true;
    if (!_graphic) {
        auto* graphic = e.Get<UiMeshGraphic>();
        if (!graphic) graphic = &e.Add<UiMeshGraphic>();
        _graphic = Ref<UiMeshGraphic>(graphic);
    }
    _graphic->Additive = true;
    _particles.resize(static_cast<size_t>(emitter.System().Settings().Capacity()));
    if (!particleTexture.empty() || !particleSprite.empty()) _uv = UvRect{0, 0, 1, 1};
    return true;
}

const AssetPath& ParticleSystemOnUi::MainTexture() const {
    return particleTexture.empty() ? particleSprite : particleTexture;
}

void ParticleSystemOnUi::OnFrame() {
    ParticleEmitter* emitter = _particleSystem.Get();
    if (!emitter) return;
    emitter->Simulate(Time().unscaledDeltaTime);
    if (UiMeshGraphic* graphic = _graphic.Get()) graphic->SetDirty();
}

float ParticleSystemOnUi::CanvasScale() const {
    for (Entity* a = &GetEntity(); a; a = a->Parent().Get())
        if (auto* canvas = a->Get<UiCanvas>()) return canvas->ScaleFactor();
    return 1;
}

UvRect ParticleSystemOnUi::SheetRect(const TextureSheetSettings& sheet, const Particle& p,
                                     const UvRect& whole) {
    if (!sheet.enabled) return whole;
    // Tiles are read now: a sheet switched on late, or a count of 0, still has a divisor.
    const int tx = std::max(1, sheet.tilesX), ty = std::max(1, sheet.tilesY);
    const int frames = tx * ty;
    const float age = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    float t = std::isfinite(age) ? age * sheet.cycles : 0.0f;
    t = std::isfinite(t) ? t - std::floor(t) : 0.0f;
    int f = 0;
    if (sheet.animation == SheetAnimation::SingleRow)
        f = static_cast<int>(std::floor(t * tx)) + sheet.rowIndex * tx;
    else if (sheet.animation == SheetAnimation::WholeSheet)
        f = static_cast<int>(std::floor(t * frames));
    // A negative frame (a negative row) wraps into the sheet instead of leaving the texture.
    f %= frames;
    if (f < 0) f += frames;
    const int column = f % tx, row = f / tx;
    const float fx = 1.0f / float(tx), fy = 1.0f / float(ty);
    UvRect uv;
    uv.left = fx * float(column);
    uv.bottom = fy * float(row);
    uv.right = uv.left + fx;
    uv.top = uv.bottom + fy;
    return uv;
}

std::array<MeshVertex, 4> ParticleSystemOnUi::Quad(Vec2 p, float rotationDegrees, float size,
                                                   Color color, const UvRect& uv) {
    std::array<MeshVertex, 4> q;
    q[0].uv = {uv.left, uv.bottom};
    q[1].uv = {uv.left, uv.top};
    q[2].uv = {uv.right, uv.top};
    q[3].uv = {uv.right, uv.bottom};
    for (MeshVertex& v : q) v.color = color;
    const float a = rotationDegrees * -0.017453292f;
    const float h = size * 0.5f;
    if (a == 0) {
        q[0].position = {p.x - h, p.y - h};
        q[1].position = {p.x - h, p.y + h};
        q[2].position = {p.x + h, p.y + h};
        q[3].position = {p.x + h, p.y - h};
        return q;
    }
    const Vec2 r = Vec2{std::cos(a), std::sin(a)} * h;
    const Vec2 u = Vec2{std::cos(a + 1.5707964f), std::sin(a + 1.5707964f)} * h;
    q[0].position = p - r - u;
    q[1].position = p - r + u;
    q[2].position = p + r + u;
    q[3].position = p + r - u;
    return q;
}

void ParticleSystemOnUi::OnUiMeshRebuild(UiMesh& mesh) {
    mesh.Clear();
    mesh.SetTexture(MainTexture());
    ParticleEmitter* emitter = _particleSystem.Get();
    if (!emitter || !GetEntity().ActiveInHierarchy()) return;
    const ParticleSystem& system = emitter->System();
    const size_t n = system.GetParticles(std::span<Particle>(_particles));
    if (n == 0) return;
    const ParticleSettings& settings = system.Settings();
    const bool local = settings.simulationSpace == SimulationSpace::Local;
    const bool shapeScaled = settings.scalingMode == ParticleScalingMode::Shape;
    const float canvasScale = CanvasScale();
    const Entity& e = GetEntity();
    for (size_t i = 0; i < n; ++i) {
        const Particle& particle = _particles[i];
        Vec2 p = local ? particle.position : e.InverseTransformPoint(particle.position);
        // A canvas not laid out yet has no scale to divide by.
        if (shapeScaled && canvasScale > 0) p = p * (1.0f / canvasScale);
        const UvRect uv = SheetRect(settings.textureSheet, particle, _uv);
        mesh.AddQuad(Quad(p, particle.rotation, particle.size, particle.color, uv));
    }
}

}  // namespace brasvel
