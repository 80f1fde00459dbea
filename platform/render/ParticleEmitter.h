// A particle effect on an entity, started and stopped by behaviours (a ghost where the character
// died, a burst on a line hit). Wraps a ParticleSystem: the RenderSystem simulates it once a
// frame with scaled time (unscaled when asked, so it runs on while the game is paused) and
// draws its particles as quads, in the entity's space or in the world as the settings say.
#pragma once

#include "platform/render/Affine2D.h"
#include "platform/render/ParticleSettingsCodec.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class ParticleEmitter : public WorldRenderer {
  public:
    // Read when the system is first used (on enable at the latest); after that the live
    // settings are System().Settings(), or replace both with SetSettings.
    ParticleSettings Settings;
    AssetPath Texture;  // empty: plain squares
    int SortingOrder = 0;
    bool Additive = false;
    // Plays each time the component becomes live (and the settings' playOnAwake is on).
    bool PlayOnEnable = true;
    bool UseUnscaledTime = false;
    // Another component (a UI graphic) advances and draws this effect itself: the render
    // system then neither simulates nor draws it, so it never runs twice in a frame.
    bool DrivenByOwner = false;

    static void Describe(ClassTable<ParticleEmitter>& t) {
        t.Field<&ParticleEmitter::Settings>()
            .Field<&ParticleEmitter::Texture>()
            .Field<&ParticleEmitter::SortingOrder>()
            .Field<&ParticleEmitter::Additive>()
            .Field<&ParticleEmitter::PlayOnEnable>()
            .Field<&ParticleEmitter::UseUnscaledTime>()
            .Method<&ParticleEmitter::Play>()
            .Method<&ParticleEmitter::Stop>();
    }

    // From stopped: starts again from time 0; while playing: nothing.
    void Play();
    // Stops emitting; the live particles run out.
    void Stop();
    bool IsPlaying() const { return built_ && system_.IsPlaying(); }
    // Advances the effect by dt seconds, the emitter placed where its entity is now.
    void Simulate(float dt);
    ParticleSystem& System();
    void SetSettings(const ParticleSettings& settings);

    void LateUpdate(const FrameClock& clock) override;
    void Draw(DrawList& out, Renderer* renderer) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Build();
    void PlaceEmitter();
    Vec2 EmitterScale() const;
    Affine2D EntityToWorld() const;

    ParticleSystem system_;
    bool built_ = false;
};

}  // namespace brasvel
