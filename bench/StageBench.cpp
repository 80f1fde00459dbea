// Cost of the stage behaviours in a whole host frame (World::RunFrame at 1/60 s, physics
// included): 50 platforms and 10 gravity zones around a rolling character, once with the
// platforms swaying, rocking and spinning and the zones' UfoGravity on, once the same scene
// standing still without those behaviours. The counter "ratio" is the moving frame's time over
// the still one's. And the camera behaviours alone (fit, follower by step, follower by frame),
// called as the host calls them, per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "stage/CameraSizeManager.h"
#include "stage/FollowPlayer.h"
#include "stage/MoveCamera.h"
#include "stage/MoveLeftRight.h"
#include "stage/MoveUpDown.h"
#include "stage/RotateLeftRight.h"
#include "stage/RotateObject.h"
#include "stage/UfoGravity.h"

namespace brasvel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct StageScene {
    explicit StageScene(bool moving) {
        log.SetEchoToStderr(false);
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        dir = std::filesystem::temp_directory_path() / "brasvel-bench-stage";
        std::filesystem::create_directories(dir / "physics");
        std::ofstream(dir / "physics/materials.json") << R"({"version": 1, "materials": {}})";
        world = std::make_unique<WorldEngine>(log, types, dir);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->SetPosition(Vec2{0, 6});
        character->Add<CircleCollider2D>().SetRadius(0.3f);
        character->Add<Rigidbody2D>();
        for (int i = 0; i < 50; ++i) {
            EntityRef p = world->CreateEntity("Platform");
            p->SetPosition(Vec2{float(i % 10) * 2.5f - 12, float(i / 10) * 2.5f - 6});
            p->SetRotation(Vec3{0, 0, -8});
            p->Add<BoxCollider2D>().SetSize({2, 0.4f});
            if (!moving) continue;
            switch (i % 4) {
                case 0: {
                    auto& m = p->Add<MoveLeftRight>();
                    m.Amplitude = 1;
                    m.SpeedLeftAndRight = 1;
                    break;
                }
                case 1: {
                    auto& m = p->Add<MoveUpDown>();
                    m.Amplitude = 1;
                    m.SpeedUpDown = 1.3f;
                    break;
                }
                case 2: {
                    auto& r = p->Add<RotateLeftRight>();
                    r.Amplitude = 20;
                    r.Speed = 1;
                    break;
                }
                default:
                    p->Add<RotateObject>().RotationSpeed = 45;
            }
        }
        for (int i = 0; i < 10; ++i) {
            EntityRef z = world->CreateEntity("Zone");
            z->SetPosition(Vec2{float(i) * 2.6f - 12, 0});
            auto& box = z->Add<BoxCollider2D>();
            box.SetSize({1.2f, 14});
            box.SetTrigger(true);
            if (moving) z->Add<UfoGravity>().LightCharacter = character;
        }
        // Settle the first frames (first-frame hooks, the moving colliders' own bodies).
        for (int i = 0; i < 5; ++i) world->RunFrame(kFrame);
    }
    // Keeps the character in play: back to the top when it has fallen or risen out.
    void Frame() {
        world->RunFrame(kFrame);
        const float y = character->Position().y;
        if (y < -10 || y > 10) {
            character->SetPosition(Vec2{character->Position().x * 0.5f, 6});
            character->Get<Rigidbody2D>()->SetVelocity({0.5f, 0});
        }
    }

    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<WorldEngine> world;
    EntityRef character;
};

double SecondsPerFrame(StageScene& s, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) s.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void StageMovingFrame(benchmark::State& state) {
    StageScene moving(true), still(false);
    double movingTotal = 0, stillTotal = 0;
    for (auto _ : state) {
        const double m = SecondsPerFrame(moving, 20);
        const double s = SecondsPerFrame(still, 20);
        movingTotal += m;
        stillTotal += s;
        state.SetIterationTime(m);
    }
    state.counters["still_us"] = 1e6 * stillTotal / double(state.iterations());
    state.counters["ratio"] = movingTotal / stillTotal;
}
BENCHMARK(StageMovingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void StageCameraBehaviours(benchmark::State& state) {
    StageScene s(false);
    EntityRef camera = s.world->CreateEntity("Main Camera");
    auto& view = camera->Add<Camera>();
    auto& fit = camera->Add<CameraSizeManager>();
    auto& follow = camera->Add<FollowPlayer>();
    follow.TargetToFollow = s.character;
    auto& smooth = s.world->CreateEntity("Follower")->Add<MoveCamera>();
    smooth.Player = s.character;
    smooth.Main_camera = Ref<Camera>(&view);
    s.world->RunFrame(kFrame);  // first frames
    for (auto _ : state) {
        fit.OnFrame();
        follow.OnPhysicsStep();
        smooth.OnFrame();
        benchmark::DoNotOptimize(camera->Position());
    }
}
BENCHMARK(StageCameraBehaviours)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace brasvel
