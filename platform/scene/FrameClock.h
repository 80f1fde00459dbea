// Frame time as behaviours see it: the scaled and unscaled delta of this frame, the global
// time scale (0 stops scaled waits, scaled motion and physics) and running totals.
#pragma once

#include <cstdint>

namespace brasvel {

struct FrameClock {
    float deltaTime = 0;          // scaled: unscaledDeltaTime * timeScale
    float unscaledDeltaTime = 0;  // this frame's real (or fixed, headless) duration
    float timeScale = 1;
    double time = 0;  // sum of scaled deltas
    double unscaledTime = 0;
    uint64_t frame = 0;       // 1 in the first frame
    uint64_t sceneFrame = 0;  // 1 in the first frame of the active scene

    static constexpr float kFixedStep = 0.02f;
    // Longest frame the host accepts; a longer stall (background, debugger) is clipped to it
    // so physics and countdowns do not try to catch up all at once.
    static constexpr float kMaxDelta = 0.1f;
};

}  // namespace brasvel
