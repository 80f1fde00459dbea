// Cost of one whole host frame of a drawn level (World::RunFrame with a delta of exactly one
// physics step): a freehand line of N box pieces, each its own entity with a BoxCollider2D and
// a contact behaviour under one line entity, as the drawing code makes them; one falling ball
// with a body; 40 trigger areas. Against raw Box2D stepping the same scene in its cheapest
// arrangement, in the same loop. The ratio counter is host frame time over raw step time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/DrawnLineScene.h"
#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {
namespace {

using bench::DrawnLineScene;

// What the game's line piece, pickups and character listen to, reduced to counting.
class ContactCounter : public Behaviour {
  public:
    static inline int64_t contacts = 0;
    void OnCollisionBegin(Collider&) override { ++contacts; }
};
class AreaCounter : public Behaviour {
  public:
    void OnTriggerEnter(Collider&) override { ++ContactCounter::contacts; }
    void OnTriggerStay(Collider&) override { ++ContactCounter::contacts; }
};
class BallCounter : public Behaviour {
  public:
    void OnCollisionBegin(Collider&) override { ++ContactCounter::contacts; }
    void OnTriggerEnter(Collider&) override { ++ContactCounter::contacts; }
};

struct HostDrawnLine {
    explicit HostDrawnLine(const DrawnLineScene& s) {
        log.SetEchoToStderr(false);
        RegisterEngineTypes(types);
        dir = std::filesystem::temp_directory_path() / "brasvel-bench-physics-host";
        std::filesystem::create_directories(dir / "physics");
        std::ofstream(dir / "physics/materials.json") << R"({"version": 1, "materials": {}})";
        world = std::make_unique<WorldEngine>(log, types, dir);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));

        EntityRef line = world->CreateEntity("Line");
        line->SetTag("Line");
        for (const bench::Piece& p : s.pieces) {
            EntityRef piece = world->CreateEntity("Collider");
            piece->Add<ContactCounter>();
            piece->SetPosition(Vec3{p.centre.x, p.centre.y, 0});
            piece->SetRotation(Vec3{0, 0, p.angle});
            piece->SetParent(line, true);
            piece->AddSetUp<BoxCollider2D>([&](BoxCollider2D& box) {
                box.Size = {p.length, bench::kPieceThickness};
            });
        }
        for (Vec2 area : s.areas) {
            EntityRef e = world->CreateEntity("Area");
            e->SetPosition(area);
            e->Add<AreaCounter>();
            auto& box = e->Add<BoxCollider2D>();
            box.SetSize({bench::kAreaSize, bench::kAreaSize});
            box.SetTrigger(true);
        }
        ballEntity = world->CreateEntity("Ball");
        ballEntity->SetPosition(s.drop);
        ballEntity->Add<BallCounter>();
        ball = &ballEntity->Add<Rigidbody2D>();
        ballEntity->Add<CircleCollider2D>().SetRadius(bench::kBallRadius);
        world->RunFrame(FrameClock::kFixedStep);  // first-frame hooks out of the way
    }
    void ResetBall(Vec2 drop) {
        ballEntity->SetPosition(drop);
        ballEntity->SetRotation(Vec3{});
        ball->SetVelocity({0, 0});
        ball->SetAngularVelocity(0);
    }
    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<WorldEngine> world;
    EntityRef ballEntity;
    Rigidbody2D* ball = nullptr;
};

using Clock = std::chrono::steady_clock;

void BM_HostFrameVersusRawStep(benchmark::State& state) {
    const DrawnLineScene scene = bench::MakeDrawnLineScene(int(state.range(0)));
    HostDrawnLine host(scene);
    // The raw ball's placement was set a step later than the host's: start both together.
    bench::RawDrawnLine raw(scene, Rigidbody2D().AngularDamping);
    host.ResetBall(scene.drop);
    double hostSeconds = 0, rawSeconds = 0;
    int64_t frames = 0;
    ContactCounter::contacts = 0;
    for (auto _ : state) {
        if (++frames % bench::kResetEvery == 0) {
            host.ResetBall(scene.drop);
            raw.ResetBall(scene.drop);
        }
        auto t0 = Clock::now();
        host.world->RunFrame(FrameClock::kFixedStep);
        auto t1 = Clock::now();
        raw.world.Step(FrameClock::kFixedStep, PhysicsWorld::kVelocityIterations,
                       PhysicsWorld::kPositionIterations);
        auto t2 = Clock::now();
        hostSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(frames);
    state.counters["host_us"] = 1e6 * hostSeconds / n;
    state.counters["raw_us"] = 1e6 * rawSeconds / n;
    state.counters["ratio"] = hostSeconds / rawSeconds;
    state.counters["hooks_per_frame"] = double(ContactCounter::contacts) / n;
    state.counters["entities"] = double(host.world->EntityCount());
}
BENCHMARK(BM_HostFrameVersusRawStep)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000);

// The frame in which the character's first contact removes the whole line (manual time:
// building the scene is left out). Against raw Box2D destroying the same pieces' fixtures,
// newest first (its cheapest order), and stepping once: `ratio` is host time over raw time.
void BM_DestroyDrawnLine(benchmark::State& state) {
    const DrawnLineScene scene = bench::MakeDrawnLineScene(int(state.range(0)));
    double hostSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        HostDrawnLine host(scene);
        EntityRef line = host.world->FindWithTag("Line");
        auto t0 = Clock::now();
        host.world->Destroy(line);
        host.world->RunFrame(FrameClock::kFixedStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        hostSeconds += seconds;

        bench::RawDrawnLine raw(scene);
        raw.world.Step(FrameClock::kFixedStep, PhysicsWorld::kVelocityIterations,
                       PhysicsWorld::kPositionIterations);
        std::vector<b2Fixture*> pieces;  // newest first, as the list holds them
        for (b2Fixture* f = raw.ground->GetFixtureList(); f; f = f->GetNext()) pieces.push_back(f);
        auto r0 = Clock::now();
        for (b2Fixture* f : pieces) raw.ground->DestroyFixture(f);
        raw.world.Step(FrameClock::kFixedStep, PhysicsWorld::kVelocityIterations,
                       PhysicsWorld::kPositionIterations);
        rawSeconds += std::chrono::duration<double>(Clock::now() - r0).count();
    }
    state.counters["raw_ms"] = 1e3 * rawSeconds / double(state.iterations());
    state.counters["ratio"] = hostSeconds / rawSeconds;
}
BENCHMARK(BM_DestroyDrawnLine)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasvel
