#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {
    rng_.seed(settings_.seed);
    playing_ = settings_.playOnAwake;
}

void ParticleSystem::SetEmitterPose(Vec2 position, float rotationDegrees, Vec2 scale) {
    emitterPosition_ = position;
    emitterRotation_ = rotationDegrees;
    emitterScale_ = scale;
}

void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_) return;
    // A restart replays the same sequence for the same seed.
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    rng_.seed(settings_.seed);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

bool ParticleSystem::IsEmitting() const {
    if (!playing_ || paused_) return false;
    return settings_.looping || time_ < settings_.startDelay + settings_.duration;
}

float ParticleSystem::Random01() {
    // 24 random bits: the same floats for the same seed on every platform.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= settings_.Capacity()) return;
        Spawn(0);
    }
}

void ParticleSystem::CollectEmissions(float t0, float t1, std::vector<Emission>& out) {
    const ParticleSettings& s = settings_;
    const float begin = s.startDelay;
    const float end = s.looping ? t1 : std::min(t1, s.startDelay + s.duration);

    // Rate: spread evenly in time, carrying the fraction of a particle to the next step.
    const float a = std::max(t0, begin), b = end;
    if (s.rateOverTime > 0 && b > a) {
        const float total = rateCarry_ + s.rateOverTime * (b - a);
        const int n = static_cast<int>(std::floor(total));
        for (int i = 1; i <= n; ++i) {
            float at = a + (static_cast<float>(i) - rateCarry_) / s.rateOverTime;
            out.push_back({std::max(0.0f, t1 - at), 1});
        }
        rateCarry_ = total - static_cast<float>(n);
    }

    // Bursts: at fixed times inside every cycle of the system's duration.
    if (s.bursts.empty() || s.duration <= 0) return;
    const int firstCycle =
        s.looping ? std::max(0, static_cast<int>(std::floor((t0 - begin) / s.duration))) : 0;
    const int lastCycle = s.looping ? static_cast<int>(std::floor((t1 - begin) / s.duration)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const float cycleStart = begin + static_cast<float>(cycle) * s.duration;
        for (const ParticleBurst& burst : s.bursts) {
            for (int r = 0; r < std::max(1, burst.cycles); ++r) {
                const float local = burst.time + static_cast<float>(r) * burst.interval;
                if (local >= s.duration) break;
                const float at = cycleStart + local;
                if (at >= t0 && at < t1) out.push_back({t1 - at, burst.count});
            }
        }
    }
}

void ParticleSystem::Advance(Particle& p, float dt) const {
    Vec2 g = settings_.gravity * settings_.gravityModifier;
    // Gravity pulls in world space; local-space particles see it turned into the emitter's
    // frame.
    if (settings_.simulationSpace == SimulationSpace::Local && emitterRotation_ != 0)
        g = Rotate(g, -emitterRotation_);
    // Exact for constant acceleration, so the result does not depend on the step size.
    p.position += p.velocity * dt + g * (0.5f * dt * dt);
    p.velocity += g * dt;
    p.rotation += p.rotationSpeed * dt;

    const float age = p.NormalizedAge();
    p.color = p.startColor;
    if (settings_.colorOverLifetimeEnabled) {
        Color m = settings_.colorOverLifetime.Evaluate(age);
        p.color = {p.color.r * m.r, p.color.g * m.g, p.color.b * m.b, p.color.a * m.a};
    }
    p.size = p.startSize;
    if (settings_.sizeOverLifetimeEnabled) p.size *= settings_.sizeOverLifetime.Evaluate(age);
}

void ParticleSystem::Spawn(float age) {
    const ParticleSettings& s = settings_;
    Particle p;
    // Always the same number of draws per particle, in the same order.
    p.startLifetime = std::max(1e-4f, Pick(s.startLifetime));
    const float speed = Pick(s.startSpeed);
    p.startSize = Pick(s.startSize);
    p.rotation = Pick(s.startRotation);
    p.rotationSpeed = Pick(s.rotationSpeed);
    const float colorT = Random01();
    const float u = Random01(), v = Random01();
    p.startColor = s.randomStartColor ? Lerp(s.startColor, s.startColorMax, colorT) : s.startColor;

    Vec2 pos, dir;
    switch (s.shape) {
        case EmitterShape::Point: {
            float a = u * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case EmitterShape::Circle: {
            float a = u * 2 * kPi;
            float inner = 1 - Clamp01(s.radiusThickness);
            // Uniform over the ring's area, not its radius.
            float r = s.shapeRadius * std::sqrt(Lerp(inner * inner, 1.0f, v));
            dir = {std::cos(a), std::sin(a)};
            pos = dir * r;
            break;
        }
        case EmitterShape::Cone: {
            float side = u * 2 - 1;
            float a = (90.0f - side * s.coneAngle) * kDegToRad;
            pos = {side * s.shapeRadius, 0};
            dir = {std::cos(a), std::sin(a)};
            break;
        }
    }
    if (s.simulationSpace == SimulationSpace::World) {
        pos = emitterPosition_ +
              Rotate({pos.x * emitterScale_.x, pos.y * emitterScale_.y}, emitterRotation_);
        dir = Rotate(dir, emitterRotation_);
    }
    p.position = pos;
    p.velocity = dir * speed;
    if (age >= p.startLifetime) return;  // born and gone within this step
    p.remainingLifetime = p.startLifetime - age;
    Advance(p, age);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || !(dt > 0)) return;
    for (Particle& p : particles_) p.remainingLifetime -= dt;
    // Stable removal keeps birth order, so older particles keep drawing first.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    for (Particle& p : particles_) Advance(p, dt);

    if (IsEmitting()) {
        emissions_.clear();
        CollectEmissions(time_, time_ + dt, emissions_);
        std::stable_sort(emissions_.begin(), emissions_.end(),
                         [](const Emission& a, const Emission& b) { return a.age > b.age; });
        for (const Emission& e : emissions_)
            for (int i = 0; i < e.count; ++i) {
                if (static_cast<int>(particles_.size()) >= settings_.Capacity()) break;
                Spawn(e.age);
            }
    }
    time_ += dt;
    if (playing_ && !settings_.looping && time_ >= settings_.startDelay + settings_.duration &&
        particles_.empty())
        playing_ = false;
}

size_t ParticleSystem::GetParticles(std::span<Particle> out) const {
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return n;
}

UvRect ParticleSystem::SheetUv(const Particle& p) const {
    const TextureSheetSettings& sheet = settings_.textureSheet;
    if (!sheet.enabled) return {};
    const int tx = std::max(1, sheet.tilesX), ty = std::max(1, sheet.tilesY);
    const int frames = tx * ty;
    const float life = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    float t = life * sheet.cycles;
    t -= std::floor(t);
    int f = sheet.animation == SheetAnimation::SingleRow
                ? static_cast<int>(std::floor(t * tx)) + sheet.rowIndex * tx
                : static_cast<int>(std::floor(t * frames));
    f %= frames;
    if (f < 0) f += frames;
    const int column = f % tx, row = f / tx;
    const float fx = 1.0f / tx, fy = 1.0f / ty;
    UvRect uv;
    uv.left = fx * column;
    uv.bottom = fy * row;
    uv.right = uv.left + fx;
    uv.top = uv.bottom + fy;
    return uv;
}

}  // namespace brasvel
