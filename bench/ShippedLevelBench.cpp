// Frame rate of a shipped level as a player sees it: the real host, game types and services
// over the shipped assets, playing level 1 by its replay (the character hangs, the line is
// drawn, the character falls, rolls and wins, the win panel shows), drawn at 1280x720
// offscreen every frame (the host draws and presents each frame it runs when it has a picture).
// The same 600 frames each run; each ends with a one-pixel read, so it is really drawn before
// the next.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace brasvel {
namespace {

void RenderShippedLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto data = std::filesystem::temp_directory_path() / "brasvel-bench-level";
    std::filesystem::remove_all(data);
    HostOptions options;
    options.headless = true;
    options.scene = "1";
    options.dataDir = data.string();
    options.logFile = (data / "log.txt").string();
    options.assetsDir = BRASVEL_SOURCE_ASSETS;
    options.replayFile = std::string(BRASVEL_SOURCE_ASSETS) + "/replays/level01.txt";
    options.screenshotFile = (data / "unused.png").string();  // asks the host for a picture
    Host host(options);
    host.Log().SetEchoToStderr(false);
    host.Log().StartCapture();
    if (!host.Init(RegisterGameTypes) || !host.GetRenderer()) {
        state.SkipWithError("the host did not start");
        return;
    }
    InstallGameServices(host);
    Renderer& renderer = *host.GetRenderer();
    RenderSystem* render = host.GetWorld().Context().Find<RenderSystem>();
    for (auto _ : state) {
        host.Frame(Host::kHeadlessFrameTime);
        benchmark::DoNotOptimize(renderer.ReadPixel(640, 360));
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(render->WorldList().Items().size() +
                                                  render->OverlayList().Items().size());
    state.counters["copies"] = static_cast<double>(renderer.ScreenSizeCopyCount());
    state.counters["won"] = host.Log().Contains("Level Won!") ? 1 : 0;
    state.SetLabel(renderer.BackendName());
}

BENCHMARK(RenderShippedLevel)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brasvel
