// The picture layer over SDL2: owns the window and the SDL renderer, loads and caches
// textures, and draws a frame from draw lists. The world list is drawn through a camera into
// an off-screen image, which then reaches the screen through an optional full-screen effect
// (the ripple); the overlay list (UI) is drawn on top, unaffected by that effect. A large
// opaque background is drawn from a copy made at its screen size (see ScreenSizeCopies).
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteTrim.h"
#include "platform/render/ViewTransform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace brasvel {

class Logger;
class ScreenSizeCopies;
class SoftwareTriangles;

struct RendererConfig {
    std::string title = "brasvel";
    int width = 1280, height = 720;  // window size in screen points
    bool headless = false;           // hidden window; the offscreen video driver unless one is set
    bool fullscreen = false;
    bool vsync = true;  // windowed runs only
    bool forceSoftware = false;
    std::filesystem::path assetRoot;  // relative texture paths start here
    Logger* log = nullptr;
    int effectGridCols = 32, effectGridRows = 18;
};

class Renderer {
  public:
    // Null (with the reason logged and in *error) when no window or renderer can be made.
    static std::unique_ptr<Renderer> Create(const RendererConfig& config,
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Sdl() const { return renderer_; }
    const std::string& BackendName() const { return backend_; }
    bool IsSoftware() const { return software_; }

    // Output size in pixels (larger than the window's points on high-DPI screens).
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // Draws each frame as a picture of `width` x `height` pixels, scaled into the window with
    // bars where the shapes differ, so a session made on another screen shows as it was made;
    // PixelWidth and PixelHeight are then the picture's. 0 x 0: the window's own size again.
    void SetPictureSize(int width, int height);
    bool HasPictureSize() const { return pictureWidth_ > 0; }
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // Views for the current output size.
    ViewTransform CameraView(Vec2 center, float orthoSize) const {
        return ViewTransform::Orthographic(center, orthoSize, pixelWidth_, pixelHeight_);
    }
    ViewTransform OverlayView() const { return ViewTransform::ScreenPixels(pixelHeight_); }
    // The world view of the frame about to be drawn, told before its draw lists are built
    // (DrawWorld tells it too), so that renderer components drop detail finer than a pixel of
    // this frame, not of the one before.
    void SetWorldView(const ViewTransform& view);
    // Pixels per world unit of that view (0 before one is known).
    float WorldPixelsPerUnit() const { return worldPixelsPerUnit_; }

    // Textures. A missing or unreadable file is logged once and gives the white texture.
    TextureHandle LoadTexture(std::string_view assetPath);
    // RGBA bytes, rows from the top.
    TextureHandle CreateTexture(int width, int height, const uint8_t* rgba);
    TextureHandle AdoptTexture(SDL_Texture* texture);  // the renderer destroys it later
    void ReleaseTexture(TextureHandle handle);
    bool IsValid(TextureHandle handle) const;
    int TextureWidth(TextureHandle handle) const;
    int TextureHeight(TextureHandle handle) const;
    size_t TextureCount() const;  // live textures, the white one included
    // The SDL texture behind a handle, null for white (benchmarks that draw by plain SDL).
    SDL_Texture* SdlTexture(TextureHandle handle) const;
    // Backgrounds kept at their screen size (see ScreenSizeCopies).
    size_t ScreenSizeCopyCount() const;

    // One frame: BeginFrame, DrawWorld (any number), ComposeWorld, DrawOverlay, Present.
    // Skipped steps are filled in: an overlay or Present after world drawing composes first.
    // `effect` is the full-screen pass for this frame: a ripple material ("_Amount",
    // "_CenterX", "_CenterY", "_WaveLength") bends the world image on its way to the screen;
    // none, any other material, or a ripple too faint to move a pixel shows it unchanged
    // (then the world is drawn straight to the screen, which saves two full-screen passes).
    void BeginFrame(Color clear = {0, 0, 0, 1}, const Material* effect = nullptr);
    void DrawWorld(const DrawList& list, const ViewTransform& view);
    void ComposeWorld();
    void DrawOverlay(const DrawList& list, const ViewTransform& view);
    void DrawOverlay(const DrawList& list) { DrawOverlay(list, OverlayView()); }
    // The screen as it stands (call before Present).
    PixelImage ReadPixels();
    // One pixel of the screen; also waits until the frame so far is really drawn.
    Rgba8 ReadPixel(int x, int y);
    bool SaveScreenshot(const std::filesystem::path& pngPath);
    void Present();

    static bool SavePng(const PixelImage& image, const std::filesystem::path& pngPath);

  private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint32_t generation = 0;
        AlphaCoverage coverage;  // see SpriteTrim
    };
    enum class Phase { Idle, World, Screen };

    explicit Renderer(const RendererConfig& config);
    bool Init(std::string& error);
    bool EnsureTarget();
    void UpdateOutputSize();
    TextureHandle AddSlot(SDL_Texture* texture, int width, int height, AlphaCoverage coverage = {});
    SDL_Texture* Resolve(TextureHandle handle) const;
    const AlphaCoverage& Coverage(TextureHandle handle) const;
    BlendMode EffectiveBlend(const DrawList::Item& item, const MeshVertex* corners) const;
    const MeshVertex* Trimmed(const DrawList::Item& item, const MeshVertex* corners,
                              std::array<MeshVertex, 4>& scratch) const;
    void Draw(const DrawList& list, const ViewTransform& view);
    // Limits drawing to `clip` (in the list's coordinates), or to the whole target when off.
    void ApplyClip(const ClipRect& clip, const ViewTransform& view);
    void Flush(SDL_Texture* texture, BlendMode blend);
    void Log(std::string_view line) const;

    RendererConfig config_;
    bool videoInit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string backend_;
    bool software_ = false;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;  // a fixed picture size, or 0: the window's

    std::vector<Slot> slots_;  // slot 0: the white texture
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<std::string, TextureHandle> byPath_;
    std::unique_ptr<ScreenSizeCopies> copies_;
    std::unique_ptr<SoftwareTriangles> softwareTriangles_;  // the software renderer's only

    SDL_Texture* worldTarget_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool intoTarget_ = false;  // this frame's world goes through the off-screen image
    Material effect_;          // this frame's full-screen pass, copied at BeginFrame
    Phase phase_ = Phase::Idle;
    float worldPixelsPerUnit_ = 0;

    // Scratch buffers reused every frame.
    std::vector<uint32_t> order_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace brasvel
