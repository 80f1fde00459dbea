// A stored solution as a player traces it by hand from the hint's dots: the finger wanders a
// few reference pixels off them, smoothly (a hand does not jitter from frame to frame but
// drifts), and moves at its own speed. A solution that wins only where it was drawn, at the pace
// it was drawn, loses for most such hands, though it may still hold a margin of shifts.
// Every trace is made from a seed, so a check gives the same share on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/solver/LevelTrial.h"
#include "tools/solver/StrokeSearch.h"

namespace brasvel::solver {

struct TraceOptions {
    int traces = 50;         // hands per level
    float wanderPixels = 4;  // the most a finger strays from a dot on each axis (reference px)
    float slowest = 0.5f;    // drawing speed, as a share of the stored stroke's
    float fastest = 2.0f;
    uint32_t seed = 1;
};

// How one hand draws: its pace and its drift along the stroke.
struct HandStyle {
    float speed = 1;  // 2: the stroke is drawn in half the frames
    // Per axis, the drift as a sum of waves along the distance drawn (reference px): each wave's
    // share of the largest drift, its wavelength and its phase.
    struct Wave {
        float weight = 0, wavelength = 100, phase = 0;
    };
    std::vector<Wave> x, y;
    float wanderPixels = 0;
    // The drift (reference px) after `drawn` reference pixels of the stroke.
    Vec2 DriftAt(float drawn) const;
};

// The style of hand number `hand` of `options` for `level`.
HandStyle PickHand(const TraceOptions& options, int level, int hand);

// `replay` traced by `hand`: each stroke (pointer down to up) drawn again frame by frame at the
// hand's pace with its drift added, the events between strokes (taps, the back key) moved to
// the same pace. `referenceScale` is the replay screen's pixels per reference pixel.
Replay TracedReplay(const Replay& replay, const HandStyle& hand, float referenceScale);

struct TraceShare {
    int traces = 0;
    int wins = 0;  // three stars, every power-up taken and every lamp lit
    double Share() const { return traces > 0 ? static_cast<double>(wins) / traces : 0.0; }
};

// Plays `options.traces` hands' traces of `replay` on `trial`'s level.
TraceShare TraceWins(LevelTrial& trial, int level, const Replay& replay,
                     const TraceOptions& options, const SearchOptions& search);

}  // namespace brasvel::solver
