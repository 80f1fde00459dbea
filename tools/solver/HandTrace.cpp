#include "tools/solver/HandTrace.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace brasvel::solver {

namespace {

constexpr int kWavesPerAxis = 3;
// A hand drifts over a stretch of the stroke, not from one dot to the next: its waves are
// longer than the hint's dot spacing and at most a long stroke's length.
constexpr float kShortestWave = 60, kLongestWave = 480;

// A uniform number in [0, 1) from the generator's raw bits, the same on every standard library.
float Unit(std::mt19937& random) {
    return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}

std::vector<HandStyle::Wave> PickWaves(std::mt19937& random) {
    std::vector<HandStyle::Wave> waves(kWavesPerAxis);
    float total = 0;
    for (HandStyle::Wave& w : waves) {
        w.weight = 0.2f + 0.8f * Unit(random);
        w.wavelength = kShortestWave * std::pow(kLongestWave / kShortestWave, Unit(random));
        w.phase = 2 * kPi * Unit(random);
        total += w.weight;
    }
    for (HandStyle::Wave& w : waves) w.weight /= total;  // the drift never passes the wander
    return waves;
}

float Drift(const std::vector<HandStyle::Wave>& waves, float drawn) {
    float sum = 0;
    for (const HandStyle::Wave& w : waves)
        sum += w.weight * std::sin(2 * kPi * drawn / w.wavelength + w.phase);
    return sum;
}

struct StrokePoint {
    float frame;
    Vec2 position;  // screen pixels
    float drawn;    // reference pixels drawn before it
};

// Where the finger was at `frame` (between its events, moving evenly).
StrokePoint PointAt(const std::vector<StrokePoint>& points, float frame) {
    if (frame <= points.front().frame) return points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        const StrokePoint& a = points[i - 1];
        const StrokePoint& b = points[i];
        if (frame > b.frame) continue;
        const float t = b.frame > a.frame ? (frame - a.frame) / (b.frame - a.frame) : 1.0f;
        return {frame, a.position + (b.position - a.position) * t,
                a.drawn + (b.drawn - a.drawn) * t};
    }
    return points.back();
}

}  // namespace

Vec2 HandStyle::DriftAt(float drawn) const {
    return Vec2{Drift(x, drawn), Drift(y, drawn)} * wanderPixels;
}

HandStyle PickHand(const TraceOptions& options, int level, int hand) {
    std::seed_seq seeds{options.seed, static_cast<uint32_t>(level), static_cast<uint32_t>(hand)};
    std::mt19937 random(seeds);
    HandStyle style;
    // Even odds of a slower and a faster hand.
    style.speed = options.slowest * std::pow(options.fastest / options.slowest, Unit(random));
    style.x = PickWaves(random);
    style.y = PickWaves(random);
    style.wanderPixels = options.wanderPixels;
    return style;
}

Replay TracedReplay(const Replay& replay, const HandStyle& hand, float referenceScale) {
    Replay out;
    out.screenWidth = replay.screenWidth;
    out.screenHeight = replay.screenHeight;
    if (replay.events.empty()) return out;
    const int start = replay.events.front().frame;
    const auto paced = [&](int frame) {
        return start + static_cast<int>(std::lround((frame - start) / hand.speed));
    };
    const auto& events = replay.events;
    for (size_t i = 0; i < events.size();) {
        const ReplayEvent& first = events[i];
        if (first.backKey || first.sample.phase != PointerPhase::Down) {
            ReplayEvent moved = first;
            moved.frame = paced(first.frame);
            out.events.push_back(moved);
            ++i;
            continue;
        }
        // One stroke: its events from the press to the release, others inside it kept apart.
        std::vector<StrokePoint> points;
        bool released = false;
        for (; i < events.size() && !released; ++i) {
            const ReplayEvent& e = events[i];
            if (e.backKey) {
                ReplayEvent moved = e;
                moved.frame = paced(e.frame);
                out.events.push_back(moved);
                continue;
            }
            const float drawn =
                points.empty()
                    ? 0.0f
                    : points.back().drawn +
                          Distance(points.back().position, e.sample.position) / referenceScale;
            points.push_back({static_cast<float>(e.frame), e.sample.position, drawn});
            released = e.sample.phase == PointerPhase::Up;
        }
        const float from = points.front().frame, to = points.back().frame;
        const int pressed = paced(static_cast<int>(from));
        const int last = std::max(paced(static_cast<int>(to)), pressed + (to > from ? 1 : 0));
        for (int frame = pressed; frame <= last; ++frame) {
            const float t =
                last > pressed ? static_cast<float>(frame - pressed) / (last - pressed) : 0.0f;
            const StrokePoint p = PointAt(points, from + (to - from) * t);
            PointerPhase phase = PointerPhase::Held;
            if (frame == pressed) phase = PointerPhase::Down;
            if (frame == last && released && last > pressed) phase = PointerPhase::Up;
            out.events.push_back(
                {frame, {phase, p.position + hand.DriftAt(p.drawn) * referenceScale}});
        }
        if (released && last == pressed) {  // a tap: pressed and let go in one frame
            const Vec2 at =
                points.back().position + hand.DriftAt(points.back().drawn) * referenceScale;
            out.events.push_back({last, {PointerPhase::Up, at}});
        }
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return out;
}

TraceShare TraceWins(LevelTrial& trial, int level, const Replay& replay,
                     const TraceOptions& options, const SearchOptions& search) {
    const float scale = trial.Mapping({replay.screenWidth, replay.screenHeight}).ReferenceScale();
    TraceShare share;
    for (int hand = 0; hand < options.traces; ++hand) {
        const Replay traced = TracedReplay(replay, PickHand(options, level, hand), scale);
        ++share.traces;
        if (Succeeds(trial.PlayReplay(traced, search.maxFrames), search)) ++share.wins;
    }
    return share;
}

}  // namespace brasvel::solver
