// A seeded random source owned by the World, so that the same input gives the same run.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace brasvel {

class Random {
  public:
    explicit Random(uint32_t seed = 12345) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Uniform in [min, max).
    float Range(float min, float max) {
        return min + (max - min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
    }
    // Uniform integer in [min, max).
    int Range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    float Value() { return Range(0.0f, 1.0f); }
    // A random point inside the unit sphere.
    Vec3 InsideUnitSphere() {
        for (;;) {
            Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
        }
    }
    uint32_t Next() { return engine_(); }

  private:
    std::mt19937 engine_;
};

}  // namespace brasvel
