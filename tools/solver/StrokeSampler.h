// Random strokes for a level, as a player's first tries would be: mostly starting under (or,
// where it falls up, over) and around the hanging character, sometimes anywhere on the screen,
// straight or with one bend, kept on the screen and within the level's ink. The same seed gives
// the same strokes.
#pragma once

#include <cstdint>
#include <random>

#include "tools/solver/LevelTrial.h"

namespace brasvel::solver {

class StrokeSampler {
  public:
    StrokeSampler(const LevelLayout& layout, uint32_t seed);

    Stroke Sample();
    // `s` with each point moved by about `sigma` world units, and the whole by half that.
    Stroke Perturb(const Stroke& s, float sigma);
    // Kept inside the view and shortened towards its first point to the ink allowed.
    Stroke Clamp(Stroke s) const;

  private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    const LevelLayout& layout_;
    std::mt19937 rng_;
    float maxLength_ = 8;  // world units
};

// The ink a stroke spends, in reference pixels.
float InkOf(const Stroke& stroke);

}  // namespace brasvel::solver
