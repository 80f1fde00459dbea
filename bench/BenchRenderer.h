// The renderer the render benchmarks draw with: offscreen, headless, at 1280x720 over the
// source assets, as the game picks it (or the software one). Null, with the benchmark marked
// skipped, when none can be made.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace brasvel {

inline std::unique_ptr<Renderer> BenchRenderer(benchmark::State& state, bool software = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.assetRoot = BRASVEL_SOURCE_ASSETS;
    config.width = 1280;
    config.height = 720;
    config.headless = true;
    config.forceSoftware = software;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

}  // namespace brasvel
