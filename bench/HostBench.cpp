// Host frame cost with many behaviours, and the cost of loading a large scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/World.h"

namespace brasvel {
namespace {

class Spinner : public Behaviour {
  public:
    float Speed = 90;
    static void Describe(ClassTable<Spinner>& t) { t.Field("Speed", &Spinner::Speed); }
    void OnFrame() override { GetEntity().RotateZ(Speed * Time().deltaTime); }
};

struct BenchWorld {
    BenchWorld() {
        log.SetEchoToStderr(false);
        types.Register<Spinner>("Spinner");
        dir = std::filesystem::temp_directory_path() / "brasvel-bench-assets";
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/scenes.json") << R"({"version": 1, "scenes": ["Big"]})";
        std::ofstream out(dir / "scenes/Big.json");
        out << R"({"version": 1, "entities": [)";
        for (int i = 0; i < 500; ++i) {
            out << (i ? "," : "") << R"({"name": "E)" << i << R"(", "position": [)" << i
                << R"(, 0], "components": [{"type": "Spinner", "Speed": 45}]})";
        }
        out << "]}";
        out.close();
        world = std::make_unique<World>(log, types, dir);
        world->Scenes().Load(dir, log);
    }
    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<World> world;
};

void BM_HostFrame1000Behaviours(benchmark::State& state) {
    BenchWorld b;
    for (int i = 0; i < 1000; ++i) b.world->CreateEntity("E")->Add<Spinner>();
    b.world->RunFrame(1 / 60.0f);
    for (auto _ : state) b.world->RunFrame(1 / 60.0f);
    state.counters["entities"] = 1000;
}
BENCHMARK(BM_HostFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_LoadScene500Entities(benchmark::State& state) {
    BenchWorld b;
    for (auto _ : state) {
        if (!b.world->LoadSceneNow(0)) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_LoadScene500Entities)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasvel
