// Frame rate of a busy 1280x720 frame (background, 300 sprites, a 500-point gradient line with
// emission, 200 additive particles, a text panel) on the renderer the code picks and on the
// software one, headless. Uses the game's sprites when present, else pictures made here. Each
// frame ends with a one-pixel read, so the frame is really drawn before the next one starts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchRenderer.h"
#include "bench/BusySparks.h"
#include "platform/render/ParticleQuads.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolylineMesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"

namespace brasvel {
namespace {

// A soft white disc: the kind of sprite most of the scene is made of.
std::vector<uint8_t> DiscPixels(int n) {
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 4);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return px;
}

std::vector<uint8_t> SkyPixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(20 + x % 32);
            p[1] = static_cast<uint8_t>(30 + y * 100 / h);
            p[2] = static_cast<uint8_t>(90 + y * 120 / h);
            p[3] = 255;
        }
    return px;
}

class BusyFrame {
  public:
    explicit BusyFrame(Renderer& r) : r_(r), text_(r) {
        auto disc = DiscPixels(64);
        const TextureHandle made = r.CreateTexture(64, 64, disc.data());
        auto load = [&](const char* path, TextureHandle fallback) {
            TextureHandle t = r.LoadTexture(path);
            return t.IsWhite() ? fallback : t;
        };
        auto sky = SkyPixels(320, 180);
        sky_ = load("sprites/bg_chapter1.png", r.CreateTexture(320, 180, sky.data()));
        const char* kinds[] = {"sprites/coin.png", "sprites/star.png", "sprites/character.png",
                               "sprites/enemy_ufo.png"};
        for (int i = 0; i < 4; ++i) sprites_[i] = load(kinds[i], made);
        particle_ = load("sprites/particle.png", made);
        panel_ = load("sprites/ui_panel.png", TextureHandle{});
        font_ = text_.DefaultFont(22);
        bold_ = text_.DefaultFont(30, true);

        lineStyle_.startWidth = lineStyle_.endWidth = 0.2f;
        lineStyle_.capVertices = 3;
        lineStyle_.colors = Gradient({{colors::Cyan, 0}, {colors::Cyan, 0.5f}, {colors::Cyan, 1}},
                                     {{0, 0}, {1, 0.5f}, {0, 1}});
        lineMaterial_.EnableKeyword(Material::kEmissionKeyword);
        lineMaterial_.SetColor(Material::kEmissionColor, {0.3f, 0.1f, 0.6f, 1});
        points_.resize(500);

        particles_ = ParticleSystem(bench::BusySparks());
        particles_.Emit(200);
        ripple_ = Material(std::string(Material::kRippleShader));
    }

    void Draw(int frame, float rippleAmount) {
        Build(frame);
        ripple_.SetFloat(Material::kAmount, rippleAmount);
        r_.BeginFrame({0, 0, 0, 1}, &ripple_);
        r_.DrawWorld(world_, WorldView());
        r_.ComposeWorld();
        r_.DrawOverlay(overlay_);
        benchmark::DoNotOptimize(r_.ReadPixel(640, 360));
        if (!shotPath_.empty()) {
            r_.SaveScreenshot(shotPath_);
            shotPath_.clear();
        }
        r_.Present();
        text_.EndFrame();
    }

    // The frame's draw lists, as the game's components would fill them.
    void Build(int frame) {
        const float t = frame / 60.0f;
        world_.Clear();
        overlay_.Clear();

        DrawState bg;
        bg.texture = sky_;
        bg.blend = BlendMode::Opaque;
        bg.sortingOrder = -100;
        SpriteDraw sky;
        sky.size = {17.8f, 10};
        world_.AddSprite(bg, sky);

        for (int i = 0; i < 300; ++i) {
            // Each kind of object on its own order, as scenes layer them.
            DrawState spriteState;
            spriteState.texture = sprites_[i % 4];
            spriteState.sortingOrder = i % 4;
            SpriteDraw s;
            s.position = {std::fmod(i * 0.37f + t, 17.8f) - 8.9f, std::fmod(i * 0.61f, 10.0f) - 5};
            s.rotation = i * 7 + t * 30;
            s.size = {0.5f + (i % 5) * 0.1f, 0.5f + (i % 5) * 0.1f};
            s.color = {0.5f + (i % 3) * 0.25f, 0.6f, 1 - (i % 4) * 0.2f, 0.9f};
            world_.AddSprite(spriteState, s);
        }

        for (size_t i = 0; i < points_.size(); ++i) {
            float x = -8 + 16.0f * i / points_.size();
            points_[i] = {x, std::sin(x * 1.3f + t) * 2.5f};
        }
        // As the polyline component does: points within a quarter pixel of the line go.
        const float ppu = WorldView().PixelsPerUnit();
        BuildPolylineMesh(SimplifyPolyline(points_, 0.25f / ppu), lineStyle_, lineMesh_);
        world_.AddMesh(DrawState::FromMaterial(lineMaterial_, {}, 500), lineMesh_);

        particles_.Simulate(1 / 60.0f);
        DrawState additive;
        additive.texture = particle_;
        additive.blend = BlendMode::Additive;
        additive.sortingOrder = 600;
        AppendParticleQuads(world_, particles_, additive, Affine2D::TRS({2, -2}, 0));

        DrawState panel;
        panel.texture = panel_;
        SpriteDraw box;
        box.position = {640, 360};
        box.size = {420, 220};
        box.color = {0.05f, 0.05f, 0.1f, 0.8f};
        overlay_.AddSprite(panel, box);
        TextPlacement at;
        at.position = {640, 440};
        at.align = TextAlign::Center;
        text_.AddText(overlay_, {}, bold_, "Level Complete!", at);
        at.position = {640, 380};
        at.color = colors::Yellow;
        text_.AddText(overlay_, {}, font_, "Stars: 3   Coins: " + std::to_string(120 + frame / 30),
                      at);
        at.position = {640, 330};
        at.color = colors::White;
        text_.AddText(overlay_, {}, font_, "Next   Restart   Menu", at);
    }

    ViewTransform WorldView() const { return r_.CameraView({0, 0}, 5); }
    const DrawList& WorldList() const { return world_; }
    const DrawList& OverlayList() const { return overlay_; }

    size_t ParticleCount() const { return particles_.ParticleCount(); }
    void ShootNextFrame(std::string path) { shotPath_ = std::move(path); }

  private:
    Renderer& r_;
    TextRenderer text_;
    TextureHandle sprites_[4], particle_, panel_, sky_;
    FontHandle font_, bold_;
    PolylineStyle lineStyle_;
    Material lineMaterial_, ripple_;
    std::vector<Vec2> points_;
    Mesh lineMesh_;
    ParticleSystem particles_;
    DrawList world_, overlay_;
    std::string shotPath_;
};

void RenderBusyFrame(benchmark::State& state, const char* name, bool software, float ripple) {
    auto renderer = BenchRenderer(state, software);
    if (!renderer) return;
    BusyFrame scene(*renderer);
    int frame = 0;
    // RENDER_BENCH_SHOT=<folder> saves one measured frame per case, to look at what is timed.
    if (const char* dir = std::getenv("RENDER_BENCH_SHOT"))
        scene.ShootNextFrame(std::string(dir) + "/" + name + ".png");
    for (int i = 0; i < 10; ++i) scene.Draw(frame++, ripple);  // warm caches and drivers
    for (auto _ : state) scene.Draw(frame++, ripple);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["particles"] = static_cast<double>(scene.ParticleCount());
    state.counters["copies"] = static_cast<double>(renderer->ScreenSizeCopyCount());
    state.SetLabel(renderer->BackendName());
}

// The same frame drawn by plain SDL calls, as a game without our engine would draw it: each
// item of the same draw lists is one SDL_RenderGeometry call with the same textures (bilinear),
// vertices and blend modes, and nothing more (no trimming, no screen-size copies, no opaque
// promotion; SDL batches the calls itself).
class PlainSdlFrame {
  public:
    explicit PlainSdlFrame(Renderer& r) : r_(r) {}

    void Draw(const DrawList& world, const ViewTransform& view, const DrawList& overlay) {
        SDL_Renderer* sdl = r_.Sdl();
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        DrawList_(world, view);
        DrawList_(overlay, r_.OverlayView());
        SDL_Rect px{640, 360, 1, 1};
        uint8_t rgba[4];
        SDL_RenderReadPixels(sdl, &px, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        benchmark::DoNotOptimize(rgba);
        SDL_RenderPresent(sdl);
    }

  private:
    static uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
    static SDL_BlendMode Blend(BlendMode mode) {
        if (mode == BlendMode::Additive) return SDL_BLENDMODE_ADD;
        if (mode == BlendMode::Opaque) return SDL_BLENDMODE_NONE;
        return SDL_BLENDMODE_BLEND;
    }

    void DrawList_(const DrawList& list, const ViewTransform& view) {
        SDL_Renderer* sdl = r_.Sdl();
        list.SortedOrder(order_);
        for (uint32_t i : order_) {
            const DrawList::Item& item = list.Items()[i];
            vertices_.clear();
            for (uint32_t k = 0; k < item.vertexCount; ++k) {
                const MeshVertex& v = list.Vertices()[item.firstVertex + k];
                const Vec2 p = view.WorldToScreen(v.position);
                vertices_.push_back(
                    {{p.x, p.y},
                     {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                     {v.uv.x, 1.0f - v.uv.y}});
            }
            SDL_Texture* texture = r_.SdlTexture(item.texture);
            if (texture) {
                SDL_SetTextureBlendMode(texture, Blend(item.blend));
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, Blend(item.blend));
            }
            SDL_RenderGeometry(sdl, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               &list.Indices()[item.firstIndex], static_cast<int>(item.indexCount));
        }
    }

    Renderer& r_;
    std::vector<uint32_t> order_;
    std::vector<SDL_Vertex> vertices_;
};

// The busy frame through the engine and the same frame by plain SDL, alternately in one loop;
// `ratio` is the engine's frame rate over plain SDL's (1 = as fast, above 1 = faster).
void RenderBusyFrameVersusPlainSdl(benchmark::State& state) {
    auto renderer = BenchRenderer(state);
    if (!renderer) return;
    BusyFrame scene(*renderer);
    PlainSdlFrame plain(*renderer);
    int frame = 0;
    for (int i = 0; i < 10; ++i) {
        scene.Draw(frame++, 0);
        plain.Draw(scene.WorldList(), scene.WorldView(), scene.OverlayList());
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Draw(frame++, 0);
        const auto t1 = Clock::now();
        plain.Draw(scene.WorldList(), scene.WorldView(), scene.OverlayList());
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_fps"] = n / engineSeconds;
    state.counters["plain_fps"] = n / plainSeconds;
    state.counters["ratio"] = plainSeconds / engineSeconds;
    state.SetLabel(renderer->BackendName());
}
BENCHMARK(RenderBusyFrameVersusPlainSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_CAPTURE(RenderBusyFrame, picked, "picked", false, 0.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderBusyFrame, picked_ripple, "picked_ripple", false, 50.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderBusyFrame, software, "software", true, 0.0f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace brasvel
