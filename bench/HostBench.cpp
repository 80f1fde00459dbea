// Host frame cost with many behaviours, and the cost of loading large scenes: 500 and 1000
// entities with a behaviour each, and 1000 collider pieces (a drawn line stored as a scene).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {
namespace {

class Spinner : public Behaviour {
  public:
    float Speed = 90;
    static void Describe(ClassTable<Spinner>& t) { t.Field<&Spinner::Speed>(); }
    void OnFrame() override { GetEntity().RotateZ(Speed * Time().deltaTime); }
};

// Scenes, in the order of the scene list.
void WriteSpinners(std::ostream& out, int count) {
    out << R"({"version": 1, "entities": [)";
    for (int i = 0; i < count; ++i) {
        out << (i ? "," : "") << R"({"name": "E)" << i << R"(", "position": [)" << i
            << R"(, 0], "components": [{"type": "Spinner", "Speed": 45}]})";
    }
    out << "]}";
}

// A line entity with `count` box pieces as its children, as a finished stroke would leave it.
void WritePieces(std::ostream& out, int count) {
    out << R"({"version": 1, "entities": [{"name": "Line", "tag": "Line", "children": [)";
    for (int i = 0; i < count; ++i) {
        out << (i ? "," : "") << R"({"name": "Collider", "position": [)" << 0.1 * i << ", "
            << (i % 7) * 0.01 << R"(], "rotation": )" << (i % 11) - 5
            << R"(, "components": [{"type": "BoxCollider2D", "Size": [0.1, 0.1]}]})";
    }
    out << "]}]}";
}

struct BenchWorld {
    BenchWorld() {
        log.SetEchoToStderr(false);
        RegisterEngineTypes(types);
        types.Register<Spinner>();
        dir = std::filesystem::temp_directory_path() /
              ("brasvel-bench-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "physics");
        std::ofstream(dir / "physics/materials.json") << R"({"version": 1, "materials": {}})";
        std::ofstream(dir / "scenes/scenes.json")
            << R"({"version": 1, "scenes": ["Big", "Bigger", "Pieces"]})";
        std::ofstream big(dir / "scenes/Big.json");
        WriteSpinners(big, 500);
        big.close();
        std::ofstream bigger(dir / "scenes/Bigger.json");
        WriteSpinners(bigger, 1000);
        bigger.close();
        std::ofstream pieces(dir / "scenes/Pieces.json");
        WritePieces(pieces, 1000);
        pieces.close();
        world = std::make_unique<WorldEngine>(log, types, dir);
        world->Director().EditScenes().Load(dir, log);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
    }
    ~BenchWorld() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<WorldEngine> world;
};

void BM_HostFrame1000Behaviours(benchmark::State& state) {
    BenchWorld b;
    for (int i = 0; i < 1000; ++i) b.world->CreateEntity("E")->Add<Spinner>();
    b.world->RunFrame(1 / 60.0f);
    for (auto _ : state) b.world->RunFrame(1 / 60.0f);
    state.counters["entities"] = 1000;
}
BENCHMARK(BM_HostFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

// Each iteration loads the scene again over the previous copy, as a level restart does; the
// time includes taking down the previous copy.
void LoadScene(benchmark::State& state, int index, int entities) {
    BenchWorld b;
    for (auto _ : state) {
        if (!b.world->Director().LoadSceneNow(index)) state.SkipWithError("scene did not load");
    }
    state.counters["per_1000_entities_ms"] =
        benchmark::Counter(1e-3 * entities, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
void BM_LoadScene500Entities(benchmark::State& state) {
    LoadScene(state, 0, 500);
}
BENCHMARK(BM_LoadScene500Entities)->Unit(benchmark::kMillisecond);
void BM_LoadScene1000Entities(benchmark::State& state) {
    LoadScene(state, 1, 1000);
}
BENCHMARK(BM_LoadScene1000Entities)->Unit(benchmark::kMillisecond);
void BM_LoadScene1000Pieces(benchmark::State& state) {
    LoadScene(state, 2, 1001);
}
BENCHMARK(BM_LoadScene1000Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasvel
