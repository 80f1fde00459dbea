// Cost of the UI system's per-frame work on a busy menu: 12 panels of 15 buttons, each with an
// image, a label child and a fading animator (373 UI elements), alone and beside a 5000-piece drawn
// line: the pointer phase (layout, hit test) and the late phase (animators, layout), and building
// the overlay's draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace brasvel {
namespace {

// A piece of a drawn line: a world entity the UI has to skip.
class Piece : public Component {};

struct Menu {
    Logger log;
    TypeRegistry types;
    std::unique_ptr<WorldEngine> world;

    explicit Menu(int worldPieces = 0) {
        log.SetEchoToStderr(false);
        RegisterEngineTypes(types);
        world = std::make_unique<WorldEngine>(log, types, std::filesystem::temp_directory_path());
        world->Host().SetScreenSize(1920, 1080);
        world->AddSystem(std::make_unique<UiSystem>());
        Entity& canvas = *world->CreateEntity("Canvas");
        canvas.Add<UiCanvas>();
        for (int p = 0; p < 12; ++p) {
            Entity& panel = *world->CreateEntity("Panel", canvas.Ref());
            auto& r = panel.Add<UiRect>();
            r.AnchorMin = {0, 0};
            r.AnchorMax = {1, 1};
            r.Size = {-40, -40};
            for (int b = 0; b < 15; ++b) {
                Entity& button = *world->CreateEntity("Button", panel.Ref());
                auto& br = button.Add<UiRect>();
                br.AnchorMin = br.AnchorMax = {0, 1};
                br.Pivot = {0, 1};
                br.Position = {20.0f + (b % 5) * 240, -20.0f - (b / 5) * 120};
                br.Size = {220, 100};
                button.Add<UiImage>();
                button.Add<UiButton>();
                AnimationClip fade{"fade", "", 1, true, {{"", "alpha", {{0, 0.5f}, {1, 1}}}}};
                auto& animator = button.Add<Animator>();
                animator.Clips = {fade};
                animator.Play("fade");
                Entity& label = *world->CreateEntity("Label", button.Ref());
                label.Add<UiText>().Text = "Level " + std::to_string(p * 15 + b + 1);
            }
        }
        Entity& line = *world->CreateEntity("Line");
        for (int i = 0; i < worldPieces; ++i)
            world->CreateEntity("Collider", line.Ref())->Add<Piece>();
        world->RunFrame(1.0f / 60);
    }
};

void BM_UiFrame(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    UiSystem& ui = *menu.world->Context().Find<UiSystem>();
    menu.world->Host().SetPointer({true, true, false, {300, 200}, false});
    for (auto _ : state) {
        ui.PointerPhase(*menu.world);
        ui.LateFrame(*menu.world);
    }
    state.counters["elements"] = double(ui.LastLayout().Elements().size());
}
// The argument: pieces of a drawn line in the world besides the menu.
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_UiOverlay(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Menu menu;
    RendererConfig config;
    config.width = 320;
    config.height = 180;
    config.headless = true;
    auto renderer = Renderer::Create(config);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    TextRenderer text(*renderer, &menu.log, 512);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        BuildOverlay(*menu.world, list, text, *renderer);
        text.EndFrame();
        benchmark::DoNotOptimize(list.Items().size());
    }
}
BENCHMARK(BM_UiOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasvel
