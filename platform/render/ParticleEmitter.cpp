#include "platform/render/ParticleEmitter.h"

#include "platform/render/ParticleQuads.h"
#include "platform/scene/Entity.h"

namespace brasvel {

void ParticleEmitter::Build() {
    if (built_) return;
    system_ = ParticleSystem(Settings);
    // Playing is this component's decision (Play, PlayOnEnable), not the constructor's.
    system_.Stop(true);
    built_ = true;
}

ParticleSystem& ParticleEmitter::System() {
    Build();
    return system_;
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings) {
    Settings = settings;
    System().Settings() = settings;
}

void ParticleEmitter::OnEnable() {
    Build();
    if (PlayOnEnable && Settings.playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    // Switched off, the effect is gone; switched on again, it starts over.
    if (built_) system_.Stop(true);
}

void ParticleEmitter::Play() {
    Build();
    PlaceEmitter();
    system_.Play();
}

void ParticleEmitter::Stop() {
    if (built_) system_.Stop(false);
}

Vec2 ParticleEmitter::EmitterScale() const {
    const Entity& e = GetEntity();
    // "Local" scaling ignores the parents' scale; the other modes take the whole hierarchy's.
    const Vec3 s = system_.Settings().scalingMode == ParticleScalingMode::Local ? e.LocalScale()
                                                                                : e.LossyScale();
    return {s.x, s.y};
}

Affine2D ParticleEmitter::EntityToWorld() const {
    const Entity& e = GetEntity();
    return Affine2D::TRS(e.Position().XY(), e.Rotation().z, EmitterScale());
}

void ParticleEmitter::PlaceEmitter() {
    const Entity& e = GetEntity();
    system_.SetEmitterPose(e.Position().XY(), e.Rotation().z, EmitterScale());
}

void ParticleEmitter::Simulate(float dt) {
    Build();
    PlaceEmitter();
    system_.Simulate(dt);
}

void ParticleEmitter::LateUpdate(const FrameClock& clock) {
    // Nothing to advance while stopped with no particles left.
    if (DrivenByOwner || !built_ || (!system_.IsPlaying() && system_.ParticleCount() == 0)) return;
    Simulate(UseUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void ParticleEmitter::Draw(DrawList& out, Renderer* renderer) {
    if (DrivenByOwner || !built_ || system_.ParticleCount() == 0) return;
    DrawState state;
    state.texture = CachedTexture(Texture, renderer);
    state.blend = Additive ? BlendMode::Additive : BlendMode::Alpha;
    state.sortingOrder = SortingOrder;
    AppendParticleQuads(out, system_, state, EntityToWorld());
}

}  // namespace brasvel
