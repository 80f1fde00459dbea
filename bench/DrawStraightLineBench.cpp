// Cost of one held frame of a straight stroke, which replaces the stroke's one edge each
// frame, against the freehand stroke's held frame (which adds a piece) in the same process, at
// 100, 500 and 2000 points. The straight stroke should stay flat in the number of points and
// cost no more per frame than a freehand point.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/StrokeWorld.h"
#include "drawing/DrawLine.h"
#include "drawing/DrawStraightLine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {
namespace {

// Draws range(0) points, then times 100 more held frames at that length; the counter is the
// time per held frame.
template <class Drawing>
void HeldFrames(benchmark::State& state) {
    StrokeWorld<Drawing> w;
    const int points = static_cast<int>(state.range(0));
    constexpr int kTimed = 100;
    auto at = [](int i) { return Vec2{10 + float(i % 900), 500 + float(i / 900)}; };
    for (auto _ : state) {
        state.PauseTiming();
        w.Frame(true, true, false, at(0));
        for (int i = 1; i < points; ++i) w.Frame(false, true, false, at(i));
        state.ResumeTiming();
        for (int i = points; i < points + kTimed; ++i) w.Frame(false, true, false, at(i));
        state.PauseTiming();
        w.Frame(false, false, true, {0, 0});
        w.log.ClearCaptured();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(kTimed), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_StraightStrokeHeldFrame(benchmark::State& state) {
    HeldFrames<DrawStraightLine>(state);
}
void BM_FreehandStrokeHeldFrame(benchmark::State& state) {
    HeldFrames<DrawLine>(state);
}
BENCHMARK(BM_StraightStrokeHeldFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreehandStrokeHeldFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasvel
