// Cost of freehand drawing: one held frame that adds a point, its line piece (an entity with a
// box collider in the physics world) and the renderer update, for strokes of growing length.
// Against Box2D alone doing the same stroke's physics in the same loop (one box fixture per
// piece on a static body, one step per frame, the previous stroke's fixtures removed when the
// next one starts): `ratio` is host time over that time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/StrokeWorld.h"
#include "drawing/DrawLine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {
namespace {

struct RawStroke {
    explicit RawStroke(bool withMover) {
        b2BodyDef def;
        ground = world.CreateBody(&def);
        if (!withMover) return;
        b2BodyDef m;
        m.type = b2_kinematicBody;
        m.position = {kMoverAt.x, kMoverAt.y};
        m.linearVelocity = {kMoverSpeed, 0};
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&m)->CreateFixture(&box, 0);
    }
    static constexpr Vec2 kMoverAt{100, 100};   // far from the stroke
    static constexpr float kMoverSpeed = 0.6f;  // units per second
    void Step() {
        world.Step(FrameClock::kFixedStep, PhysicsWorld::kVelocityIterations,
                   PhysicsWorld::kPositionIterations);
    }
    // The frames of one stroke: the press (the previous line goes), a piece per later point,
    // the release.
    void Stroke(const std::vector<Vec2>& points) {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) ground->DestroyFixture(*it);
        pieces.clear();
        Step();
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 a = points[i - 1], b = points[i], d = b - a, mid = (a + b) / 2;
            b2PolygonShape box;
            box.SetAsBox(0.5f * d.Length(), 0.05f, {mid.x, mid.y}, std::atan2(d.y, d.x));
            b2FixtureDef f;
            f.shape = &box;
            f.friction = 0.4f;
            pieces.push_back(ground->CreateFixture(&f));
            Step();
        }
        Step();
    }
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ground;
    std::vector<b2Fixture*> pieces;
};

// One whole stroke of range(0) points per iteration, in rows of 900 one-pixel steps `rowGap`
// pixels apart; the counter is the time per point. With `withMover`, a box far from the stroke
// moves in every frame, as a level's moving obstacle does, so no step finds the world at rest.
void StrokeInRows(benchmark::State& state, int rowGap, bool withMover = false) {
    using Clock = std::chrono::steady_clock;
    StrokeWorld<DrawLine> w;
    RawStroke raw(withMover);
    EntityRef mover;
    if (withMover) {
        mover = w.world->CreateEntity("Mover");
        mover->SetPosition({RawStroke::kMoverAt.x, RawStroke::kMoverAt.y, 0});
        mover->Add<BoxCollider2D>();
    }
    auto frame = [&](bool down, bool held, bool up, Vec2 px) {
        if (mover)
            mover->SetPosition(mover->Position() +
                               Vec3{RawStroke::kMoverSpeed, 0, 0} * FrameClock::kFixedStep);
        w.Frame(down, held, up, px);
    };
    std::vector<Vec2> points;
    const int count = static_cast<int>(state.range(0));
    double hostSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto h0 = Clock::now();
        frame(true, true, false, {10, 500});
        for (int i = 1; i < count; ++i) {
            // A spiral-free zigzag of 1-pixel steps keeps every point new.
            frame(false, true, false, {10 + float(i % 900), 500 + float(rowGap * (i / 900))});
        }
        frame(false, false, true, {0, 0});
        hostSeconds += std::chrono::duration<double>(Clock::now() - h0).count();
        state.PauseTiming();
        w.log.ClearCaptured();
        if (points.empty()) points = w.drawing->StrokePoints();
        const auto t0 = Clock::now();
        raw.Stroke(points);
        rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["per_point"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    const double rawPerPoint = rawSeconds / double(state.iterations()) / double(count);
    state.counters["raw_per_point_us"] = 1e6 * rawPerPoint;
    state.counters["ratio"] = hostSeconds / rawSeconds;
}
// Rows one pixel apart lie inside Box2D's fat-box margin of each other, so from the second row
// on Box2D's own pairing work per piece grows (the raw figure shows it).
void BM_DrawLineStroke(benchmark::State& state) {
    StrokeInRows(state, 1);
}
// Rows forty pixels apart are clear of each other's margins: what is left is the stroke's own
// cost, with Box2D's pairing as it is along one row.
void BM_DrawLineStrokeRowsApart(benchmark::State& state) {
    StrokeInRows(state, 40);
}
// The folded stroke while something in the level moves: every step is a whole Box2D step.
void BM_DrawLineStrokeBesideAMover(benchmark::State& state) {
    StrokeInRows(state, 1, /*withMover=*/true);
}
BENCHMARK(BM_DrawLineStroke)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLineStrokeRowsApart)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLineStrokeBesideAMover)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasvel
