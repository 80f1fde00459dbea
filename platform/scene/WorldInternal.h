// What the World's source files and its parts share and nothing else sees: the tolerances of
// the frame clock.
#pragma once

namespace brasvel {

// Scaled time sums float deltas: allow for their rounding when comparing against a wait.
inline constexpr double kTimeEpsilon = 1e-5;
inline constexpr int kMaxPhysicsStepsPerFrame = 8;

}  // namespace brasvel
