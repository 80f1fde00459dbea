// The particle effect both render benchmarks draw in their busy frame: 200 additive sparks.
#pragma once

#include "platform/render/ParticleSystem.h"

namespace brasvel::bench {

inline ParticleSettings BusySparks() {
    ParticleSettings ps;
    ps.maxParticles = 200;
    ps.rateOverTime = 150;
    ps.startLifetime = {1.5f, 2.5f};
    ps.startSpeed = {1, 3};
    ps.startSize = {0.2f, 0.6f};
    ps.startColor = {1, 0.8f, 0.3f, 1};
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime = Gradient::TwoColor({1, 1, 1, 1}, {1, 0.2f, 0, 0});
    ps.rotationSpeed = {-90, 90};
    ps.gravityModifier = 0.1f;
    return ps;
}

}  // namespace brasvel::bench
