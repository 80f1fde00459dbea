// Cost of one physics step of a drawn level: a freehand line of N thin box pieces along a
// curve, one falling ball and 40 trigger areas. Our PhysicsWorld (step plus the contact event
// list) against raw Box2D stepping the same scene in its cheapest arrangement: every piece and
// area a fixture of one static body, no contact listener. Both worlds step in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/DrawnLineScene.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace brasvel {
namespace {

using bench::DrawnLineScene;
using bench::kBallRadius;
using bench::kPieceLength;
using bench::kResetEvery;
using bench::Piece;
using bench::RawDrawnLine;

constexpr float kDt = 1.0f / 60.0f;

struct OurScene {
    explicit OurScene(const DrawnLineScene& s) : world(log) {
        log.SetEchoToStderr(false);
        uint64_t key = 1;
        for (const Piece& p : s.pieces) {
            ColliderDesc d;
            d.shape = BoxShape({p.length, 0.1f});
            d.placement = {p.centre, p.angle, {1, 1}};
            d.userKey = key++;
            world.CreateCollider(d);
        }
        for (Vec2 area : s.areas) {
            ColliderDesc d;
            d.shape = BoxShape({0.8f, 0.8f});
            d.isTrigger = true;
            d.placement.position = area;
            d.userKey = key++;
            world.CreateCollider(d);
        }
        BodyDesc b;
        b.position = s.drop;
        ball = world.CreateBody(b);
        ColliderDesc c;
        c.shape = CircleShape(kBallRadius);
        c.body = ball;
        c.userKey = key++;
        world.CreateCollider(c);
    }
    Logger log;
    PhysicsWorld world;
    BodyId ball;
};

using Clock = std::chrono::steady_clock;

void BM_LineStepOursVersusRaw(benchmark::State& state) {
    const DrawnLineScene scene = bench::MakeDrawnLineScene(int(state.range(0)));
    OurScene ours(scene);
    RawDrawnLine raw(scene);
    double oursSeconds = 0, rawSeconds = 0;
    int64_t steps = 0, events = 0;
    uint64_t keySum = 0;
    for (auto _ : state) {
        if (++steps % kResetEvery == 0) {
            ours.world.SetTransform(ours.ball, {scene.drop, 0});
            ours.world.SetVelocity(ours.ball, {0, 0});
            raw.ResetBall(scene.drop);
        }
        auto t0 = Clock::now();
        for (const ContactEvent& e : ours.world.Step(kDt)) {
            keySum += e.keyA ^ e.keyB;  // what a dispatcher would read
            ++events;
        }
        auto t1 = Clock::now();
        raw.world.Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(keySum);
    const double n = double(steps);
    state.counters["ours_us"] = 1e6 * oursSeconds / n;
    state.counters["raw_us"] = 1e6 * rawSeconds / n;
    state.counters["ratio"] = oursSeconds / rawSeconds;
    state.counters["events_per_step"] = double(events) / n;
}
BENCHMARK(BM_LineStepOursVersusRaw)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000);

// Adding one piece to a line (as drawing does each frame): a fixture on the shared body.
void BM_AddLinePiece(benchmark::State& state) {
    Logger log;
    log.SetEchoToStderr(false);
    auto world = std::make_unique<PhysicsWorld>(log);
    int count = 0;
    for (auto _ : state) {
        if (count == 5000) {
            state.PauseTiming();
            world = std::make_unique<PhysicsWorld>(log);
            count = 0;
            state.ResumeTiming();
        }
        ColliderDesc d;
        d.shape = BoxShape({kPieceLength, 0.1f});
        d.placement = {{kPieceLength * float(count), 0}, 10, {1, 1}};
        d.userKey = uint64_t(++count);
        benchmark::DoNotOptimize(world->CreateCollider(d));
    }
}
BENCHMARK(BM_AddLinePiece);

}  // namespace
}  // namespace brasvel
