// Cost of one physics step of a drawn level: a freehand line of N thin box pieces along a
// curve, one falling ball and 40 trigger areas. Our PhysicsWorld (step plus the contact event
// list) against raw Box2D stepping the same scene in its cheapest arrangement: every piece and
// area a fixture of one static body, no contact listener. Both worlds step in the same loop.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace brasvel {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPieceLength = 0.1f;  // a finger's travel in one frame, in world units
constexpr float kBallRadius = 0.25f;
constexpr int kResetEvery = 240;  // put the ball back before it comes to rest and sleeps

struct Piece {
    Vec2 centre;
    float length, angle;  // angle in degrees
};

struct Scene {
    std::vector<Piece> pieces;
    std::vector<Vec2> areas;  // 0.8 x 0.8 trigger boxes
    Vec2 drop;
};

Scene MakeScene(int pieceCount) {
    Scene s;
    auto curve = [](float x) { return 1.5f * std::sin(0.4f * x); };
    const float start = -0.5f * kPieceLength * float(pieceCount);
    Vec2 a{start, curve(start)};
    for (int i = 0; i < pieceCount; ++i) {
        float x = start + kPieceLength * float(i + 1);
        Vec2 b{x, curve(x)};
        Vec2 d = b - a;
        s.pieces.push_back({(a + b) * 0.5f, d.Length(), std::atan2(d.y, d.x) * kRadToDeg});
        a = b;
    }
    s.drop = {0.05f, curve(0.05f) + 3};
    // Eight columns by five rows around the fall, so the ball passes through some of them.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 5; ++row)
            s.areas.push_back({s.drop.x + float(col - 4), curve(0) + 0.6f + float(row)});
    return s;
}

struct OurScene {
    explicit OurScene(const Scene& s) : world(log) {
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

struct RawScene {
    explicit RawScene(const Scene& s) : world(b2Vec2(0, -9.81f)) {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2FixtureDef f;
        f.friction = 0.4f;
        for (const Piece& p : s.pieces) {
            b2PolygonShape box;
            box.SetAsBox(0.5f * p.length, 0.05f, {p.centre.x, p.centre.y}, p.angle * kDegToRad);
            f.shape = &box;
            ground->CreateFixture(&f);
        }
        for (Vec2 area : s.areas) {
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.4f, {area.x, area.y}, 0);
            f.shape = &box;
            f.isSensor = true;
            ground->CreateFixture(&f);
        }
        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ballDef.position = {s.drop.x, s.drop.y};
        ball = world.CreateBody(&ballDef);
        b2CircleShape circle;
        circle.m_radius = kBallRadius;
        b2FixtureDef bf;
        bf.shape = &circle;
        bf.density = 1;
        bf.friction = 0.4f;
        ball->CreateFixture(&bf);
    }
    b2World world;
    b2Body* ball;
};

using Clock = std::chrono::steady_clock;

void BM_LineStepOursVersusRaw(benchmark::State& state) {
    const Scene scene = MakeScene(int(state.range(0)));
    OurScene ours(scene);
    RawScene raw(scene);
    double oursSeconds = 0, rawSeconds = 0;
    int64_t steps = 0, events = 0;
    uint64_t keySum = 0;
    for (auto _ : state) {
        if (++steps % kResetEvery == 0) {
            ours.world.SetTransform(ours.ball, {scene.drop, 0});
            ours.world.SetVelocity(ours.ball, {0, 0});
            raw.ball->SetTransform({scene.drop.x, scene.drop.y}, 0);
            raw.ball->SetLinearVelocity({0, 0});
            raw.ball->SetAngularVelocity(0);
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
