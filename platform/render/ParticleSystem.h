// Particle simulation with no drawing: emission by rate and bursts, per-particle start
// values from seeded random ranges, colour and size over lifetime, gravity, local or world
// simulation space and texture-sheet frames. Deterministic for a seed; Simulate(dt) is the
// only clock, so a caller may drive it with scaled or unscaled time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Mesh.h"

namespace brasvel {

enum class SimulationSpace { Local = 0, World = 1 };
enum class ParticleScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class SheetAnimation { WholeSheet = 0, SingleRow = 1 };
enum class EmitterShape {
    Point,   // from the origin, in any direction
    Circle,  // from inside a circle (or its rim), outwards
    Cone,    // from a line across the x axis, upwards (+y) within +-coneAngle
};

// A value picked uniformly between min and max for every particle (min == max: constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // implicit: a constant reads as a plain number
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int count = 1;
    int cycles = 1;  // repeats, `interval` apart
    float interval = 0.01f;
};

struct TextureSheetSettings {
    bool enabled = false;
    int tilesX = 1, tilesY = 1;
    SheetAnimation animation = SheetAnimation::WholeSheet;
    int rowIndex = 0;  // single-row animation: the row, counted from the bottom
    float cycles = 1;  // runs through the frames this many times per lifetime
};

struct ParticleSettings {
    // Far above any effect we ship (tens); a particle costs about 200 bytes here and in a UI
    // mesh, so a scene asking for 100 million would take 20 GB.
    static constexpr int kMaxParticles = 10000;

    // Main
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};  // degrees
    FloatRange rotationSpeed{0};  // degrees per second
    Color startColor = colors::White;
    Color startColorMax = colors::White;  // used when randomStartColor
    bool randomStartColor = false;
    float gravityModifier = 0;
    Vec2 gravity{0, -9.81f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    int maxParticles = 1000;  // scene files: 0 to kMaxParticles
    bool playOnAwake = true;
    uint32_t seed = 1;

    // Emission
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape
    EmitterShape shape = EmitterShape::Circle;
    float shapeRadius = 1;
    float radiusThickness = 1;  // 1: the whole disc, 0: the rim only
    float coneAngle = 25;       // degrees either side of +y

    // Over lifetime (multipliers of the start values)
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    Curve sizeOverLifetime;

    TextureSheetSettings textureSheet;

    // How many particles may live at once, whatever code set maxParticles to.
    int Capacity() const { return std::clamp(maxParticles, 0, kMaxParticles); }
};

struct Particle {
    Vec2 position;  // in the system's simulation space
    Vec2 velocity;
    float rotation = 0;  // degrees
    float rotationSpeed = 0;
    float startSize = 1;
    float size = 1;  // current, after size over lifetime
    Color startColor = colors::White;
    Color color = colors::White;  // current, after colour over lifetime
    float remainingLifetime = 0;
    float startLifetime = 1;

    float NormalizedAge() const {
        return startLifetime > 0 ? Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

class ParticleSystem {
  public:
    explicit ParticleSystem(ParticleSettings settings = {});

    // Changes take effect for particles emitted from now on.
    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }

    // Where the emitter is in the world; world-space particles are born there.
    void SetEmitterPose(Vec2 position, float rotationDegrees = 0, Vec2 scale = {1, 1});

    void Play();  // from stopped: restarts at time 0 with the seed; while playing: nothing
    void Stop(bool clear = false);  // stops emitting; live particles run out unless cleared
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    void Emit(int count);  // now, in addition to the emission settings

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const;
    bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
    float Time() const { return time_; }

    // Advances by dt seconds (ignored while paused or for dt <= 0).
    void Simulate(float dt);

    std::span<const Particle> Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }
    // Copies up to out.size() live particles, returns how many.
    size_t GetParticles(std::span<Particle> out) const;

    // The tile of the texture sheet a particle shows now (rows counted from the bottom),
    // or the whole texture when the sheet animation is off.
    UvRect SheetUv(const Particle& p) const;

  private:
    struct Emission {
        float age;  // seconds the new particle has already lived at the end of the step
        int count;
    };

    float Random01();
    float Pick(const FloatRange& r) { return Lerp(r.min, r.max, Random01()); }
    void Spawn(float age);
    void Advance(Particle& p, float dt) const;
    void CollectEmissions(float t0, float t1, std::vector<Emission>& out);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<Emission> emissions_;  // scratch, reused every step
    std::mt19937 rng_;
    Vec2 emitterPosition_;
    float emitterRotation_ = 0;
    Vec2 emitterScale_{1, 1};
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace brasvel
