// Cost of freehand drawing: one held frame that adds a point, its line piece (an entity with a
// box collider in the physics world) and the renderer update, for strokes of growing length.
// Each added point also checks the stroke for a duplicate, which is linear in its points.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "drawing/DrawLine.h"
#include "platform/Camera.h"
#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace brasvel {
namespace {

struct DrawingWorld {
    DrawingWorld() {
        log.SetEchoToStderr(false);
        dir = std::filesystem::temp_directory_path() /
              ("brasvel-bench-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/scenes.json") << R"({"version": 1, "scenes": ["L"]})";
        std::ofstream(dir / "scenes/L.json") << R"({"version": 1, "entities": []})";
        world = std::make_unique<World>(log, types, dir);
        world->Scenes().Load(dir, log);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        world->LoadSceneNow(0);
        world->SetScreenSize(1000, 1000);
        world->CreateEntity("Camera")->Add<Camera>();
        EntityRef bar = world->CreateEntity("Bar");
        DrawLine& d = world->CreateEntity("Drawing")->Add<DrawLine>();
        d.MaxInk = 1e9f;
        d.ProgressImageInkBar = Ref<UiImage>(&bar->Add<UiImage>());
        world->RunFrame(FrameClock::kFixedStep);
    }
    ~DrawingWorld() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frame(bool down, bool held, bool up, Vec2 px) {
        world->SetPointer(PointerFrame{down, held, up, px});
        world->RunFrame(FrameClock::kFixedStep);
    }

    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<World> world;
};

// One whole stroke of range(0) points per iteration; the counter is the time per point.
void BM_DrawLineStroke(benchmark::State& state) {
    DrawingWorld w;
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        w.Frame(true, true, false, {10, 500});
        for (int i = 1; i < points; ++i) {
            // A spiral-free zigzag of 1-pixel steps keeps every point new.
            w.Frame(false, true, false, {10 + float(i % 900), 500 + float(i / 900)});
        }
        w.Frame(false, false, true, {0, 0});
        state.PauseTiming();
        w.log.ClearCaptured();
        state.ResumeTiming();
    }
    state.counters["per_point"] =
        benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawLineStroke)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasvel
