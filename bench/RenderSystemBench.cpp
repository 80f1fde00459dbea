// Frames per second of a busy 1280x720 frame built from entities and components, the way a
// level is drawn: a background sprite, 300 moving sprites, a 500-point gradient line with
// emission (re-shaped every frame while being drawn, or still once finished), 200 additive
// particles and a UI panel with text, through the World's frame and the RenderSystem,
// offscreen. Each frame ends with a one-pixel read, so it is really drawn before the next.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/BenchRenderer.h"
#include "bench/BusySparks.h"
#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace brasvel {
namespace {

// Slides and turns its sprite, as scenery and pickups do.
class Drift : public Behaviour {
  public:
    int index = 0;
    void OnFrame() override {
        const float t = static_cast<float>(Time().time);
        const float i = static_cast<float>(index);
        GetEntity().SetPosition(
            Vec3{std::fmod(i * 0.37f + t, 17.8f) - 8.9f, std::fmod(i * 0.61f, 10.0f) - 5, 0});
        GetEntity().SetRotation(Vec3{0, 0, i * 7 + t * 30});
    }
};

// Re-shapes the line every frame, as the ink line changes while the finger moves.
class Wave : public Behaviour {
  public:
    bool moving = true;
    void OnFrame() override {
        if (!moving && line_->PositionCount() > 0) return;
        const float t = static_cast<float>(Time().time);
        line_->SetPositionCount(500);
        for (int i = 0; i < 500; ++i) {
            const float x = -8 + 16.0f * static_cast<float>(i) / 500;
            line_->SetPosition(i, Vec3{x, std::sin(x * 1.3f + t) * 2.5f, 0});
        }
    }
    void OnFirstFrame() override { line_ = GetEntity().Get<PolylineRenderer>(); }

  private:
    PolylineRenderer* line_ = nullptr;
};

struct BusyLevel {
    explicit BusyLevel(bool lineMoves) {
        log.SetEchoToStderr(false);
        RegisterEngineTypes(types);
        world = std::make_unique<WorldEngine>(log, types, BRASVEL_SOURCE_ASSETS);
        world->Host().SetScreenSize(1280, 720);
        world->AddSystem(std::make_unique<RenderSystem>());
        world->AddSystem(std::make_unique<UiSystem>());

        world->CreateEntity("Camera")->Add<Camera>();

        auto& bg = world->CreateEntity("Background")->Add<SpriteRenderer>();
        bg.Sprite = {"sprites/bg_chapter1.png"};
        bg.Size = {17.8f, 10};
        bg.SortingOrder = -100;
        bg.Mat.SetBlend(BlendMode::Opaque);

        const char* kinds[] = {"sprites/coin.png", "sprites/star.png", "sprites/character.png",
                               "sprites/enemy_ufo.png"};
        for (int i = 0; i < 300; ++i) {
            EntityRef e = world->CreateEntity("Sprite");
            auto& s = e->Add<SpriteRenderer>();
            s.Sprite = {kinds[i % 4]};
            s.SortingOrder = i % 4;
            const float size = 0.5f + static_cast<float>(i % 5) * 0.1f;
            s.Size = {size, size};
            s.Tint = {0.5f + static_cast<float>(i % 3) * 0.25f, 0.6f,
                      1 - static_cast<float>(i % 4) * 0.2f, 0.9f};
            e->Add<Drift>().index = i;
        }

        EntityRef lineEntity = world->CreateEntity("Line");
        auto& line = lineEntity->Add<PolylineRenderer>();
        line.StartWidth = line.EndWidth = 0.2f;
        line.CapVertices = 3;
        line.SortingOrder = 500;
        line.Colors = Gradient({{colors::Cyan, 0}, {colors::Cyan, 0.5f}, {colors::Cyan, 1}},
                               {{0, 0}, {1, 0.5f}, {0, 1}});
        line.Mat.EnableKeyword(Material::kEmissionKeyword);
        line.Mat.SetColor(Material::kEmissionColor, {0.3f, 0.1f, 0.6f, 1});
        lineEntity->Add<Wave>().moving = lineMoves;

        EntityRef sparks = world->CreateEntity("Sparks");
        sparks->SetPosition(Vec3{2, -2, 0});
        auto& fx = sparks->Add<ParticleEmitter>();
        fx.Texture = {"sprites/particle.png"};
        fx.Additive = true;
        fx.SortingOrder = 600;
        fx.SetSettings(bench::BusySparks());
        fx.System().Emit(200);
        particles = &fx;

        EntityRef canvas = world->CreateEntity("Canvas");
        canvas->Add<UiCanvas>();
        canvas->Add<UiRect>();
        EntityRef panel = world->CreateEntity("Panel", canvas);
        panel->Add<UiRect>().Size = {420, 220};
        auto& image = panel->Add<UiImage>();
        image.Sprite = {"sprites/ui_panel.png"};
        image.Tint = {0.05f, 0.05f, 0.1f, 0.8f};
        const char* lines[] = {"Level Complete!", "Stars: 3   Coins: 120", "Next   Restart   Menu"};
        for (int i = 0; i < 3; ++i) {
            EntityRef label = world->CreateEntity("Label", panel);
            auto& rect = label->Add<UiRect>();
            rect.Position = {0, 60.0f - 55.0f * static_cast<float>(i)};
            rect.Size = {400, 50};
            auto& text = label->Add<UiText>();
            text.Text = lines[i];
            text.FontSize = i == 0 ? 30 : 22;
            text.Bold = i == 0;
        }
    }

    Logger log;
    TypeRegistry types;
    std::unique_ptr<WorldEngine> world;
    ParticleEmitter* particles = nullptr;
};

void RenderLevelFrame(benchmark::State& state, bool lineMoves) {
    auto renderer = BenchRenderer(state);
    if (!renderer) return;
    BusyLevel level(lineMoves);
    WorldEngine& world = *level.world;
    RenderSystem& render = *world.Context().Find<RenderSystem>();
    const auto frame = [&] {
        world.RunFrame(1.0f / 60.0f);
        render.RenderFrame(world, *renderer);
        benchmark::DoNotOptimize(renderer->ReadPixel(640, 360));
        renderer->Present();
    };
    for (int i = 0; i < 10; ++i) frame();  // warm caches and drivers
    for (auto _ : state) frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(render.WorldList().Items().size() +
                                                  render.OverlayList().Items().size());
    state.counters["particles"] = static_cast<double>(level.particles->System().ParticleCount());
    state.counters["copies"] = static_cast<double>(renderer->ScreenSizeCopyCount());
    state.SetLabel(renderer->BackendName());
    level.world.reset();  // its text renderer goes before the renderer
}

// The engine's own share of a frame: the World's frame and the world list, without drawing.
void BuildLevelLists(benchmark::State& state, bool lineMoves) {
    BusyLevel level(lineMoves);
    WorldEngine& world = *level.world;
    DrawList list;
    for (auto _ : state) {
        world.RunFrame(1.0f / 60.0f);
        RenderSystem::BuildWorldList(world, list, nullptr);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}

BENCHMARK_CAPTURE(BuildLevelLists, drawing_line, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildLevelLists, finished_line, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderLevelFrame, drawing_line, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderLevelFrame, finished_line, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace brasvel
