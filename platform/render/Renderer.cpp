#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/DriverScope.h"
#include "platform/render/RippleGrid.h"
#include "platform/render/ScreenSizeCopies.h"
#include "platform/render/SoftwareTriangles.h"
#include "platform/render/SpriteTrim.h"

namespace brasvel {

namespace {

// Pixels of displacement below which a ripple is skipped.
constexpr float kInvisiblePush = 0.25f;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The whole-pixel screen rectangle of an opaque quad drawn upright and unmirrored over its
// whole texture and covering at least a quarter of the output: a background, which is drawn
// from a copy at its screen size (see ScreenSizeCopies).
std::optional<SDL_Rect> BackgroundRect(const DrawList::Item& item, BlendMode blend,
                                       const MeshVertex* v, const ViewTransform& view, int outWidth,
                                       int outHeight) {
    if (blend != BlendMode::Opaque || item.texture.IsWhite() || item.vertexCount != 4 ||
        item.indexCount != 6)
        return std::nullopt;
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = view.WorldToScreen(v[k].position);
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    if ((maxX - minX) * (maxY - minY) < 0.25f * static_cast<float>(outWidth) * outHeight)
        return std::nullopt;
    constexpr float kEps = 0.01f;  // pixels
    for (int k = 0; k < 4; ++k) {
        const bool left = std::abs(p[k].x - minX) < kEps, right = std::abs(p[k].x - maxX) < kEps;
        const bool top = std::abs(p[k].y - minY) < kEps, bottom = std::abs(p[k].y - maxY) < kEps;
        // Each corner sits on a corner of the box, with the texture's matching corner
        // (our v runs up from the bottom of the texture).
        if (left == right || top == bottom) return std::nullopt;
        if (v[k].uv.x != (right ? 1.0f : 0.0f) || v[k].uv.y != (top ? 1.0f : 0.0f))
            return std::nullopt;
    }
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(minX));
    r.y = static_cast<int>(std::lround(minY));
    r.w = static_cast<int>(std::lround(maxX)) - r.x;
    r.h = static_cast<int>(std::lround(maxY)) - r.y;
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    return r;
}

AlphaCoverage ScanSurface(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return {{}, true};
    AlphaCoverage coverage;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return coverage;
    if (SDL_LockSurface(rgba) == 0) {
        coverage =
            ScanAlpha(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return coverage;
}

}  // namespace

Renderer::Renderer(const RendererConfig& config) : config_(config) {}

std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer(config));
    std::string why;
    if (!r->Init(why)) {
        r->Log("Renderer failed: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return r;
}

bool Renderer::Init(std::string& error) {
    DriverScope driver;
    // A headless run needs no display; the environment may still pick another driver.
    if (config_.headless && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoInit_ = true;

    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    windowFlags |= config_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config_.fullscreen && !config_.headless) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, config_.width), std::max(1, config_.height), windowFlags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }

    if (!config_.forceSoftware) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (config_.vsync && !config_.headless) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) Log(std::string("Accelerated renderer unavailable: ") + SDL_GetError());
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        backend_ = info.name ? info.name : "";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Log("Renderer: " + backend_);

    // Slot 0: the 1x1 white texture that stands in for "no texture" and missing files.
    const uint8_t white[4] = {255, 255, 255, 255};
    slots_.push_back({});
    SDL_Texture* w =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!w) {
        error = SDL_GetError();
        return false;
    }
    SDL_UpdateTexture(w, nullptr, white, 4);
    SDL_SetTextureBlendMode(w, SDL_BLENDMODE_BLEND);
    slots_[0] = {w, 1, 1, 0, {{}, true}};
    copies_ = std::make_unique<ScreenSizeCopies>(renderer_);
    if (software_) softwareTriangles_ = std::make_unique<SoftwareTriangles>();
    UpdateOutputSize();
    return true;
}

Renderer::~Renderer() {
    DriverScope driver;
    copies_.reset();
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::Log(std::string_view line) const {
    if (config_.log) config_.log->Write(line);
}

void Renderer::UpdateOutputSize() {
    if (pictureWidth_ > 0 && pictureHeight_ > 0) {
        pixelWidth_ = pictureWidth_;
        pixelHeight_ = pictureHeight_;
        return;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    pixelWidth_ = std::max(1, w);
    pixelHeight_ = std::max(1, h);
}

void Renderer::SetPictureSize(int width, int height) {
    if (width <= 0 || height <= 0) width = height = 0;
    if (width == pictureWidth_ && height == pictureHeight_) return;
    DriverScope driver;
    pictureWidth_ = width;
    pictureHeight_ = height;
    // SDL scales every draw to the screen (render targets keep their own pixels) and maps the
    // mouse's positions back into the picture.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    UpdateOutputSize();
}

void Renderer::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Renderer::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// ---- Textures ----

TextureHandle Renderer::AddSlot(SDL_Texture* texture, int width, int height,
                                AlphaCoverage coverage) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.texture = texture;
    s.width = width;
    s.height = height;
    s.coverage = coverage;
    return {index, s.generation};
}

SDL_Texture* Renderer::Resolve(TextureHandle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return slots_[0].texture;
    const Slot& s = slots_[h.index];
    if (!s.texture || s.generation != h.generation) return slots_[0].texture;
    return s.texture;
}

SDL_Texture* Renderer::SdlTexture(TextureHandle h) const {
    SDL_Texture* t = Resolve(h);
    return t == slots_[0].texture ? nullptr : t;
}

const AlphaCoverage& Renderer::Coverage(TextureHandle h) const {
    return slots_[IsValid(h) ? h.index : 0].coverage;
}

bool Renderer::IsValid(TextureHandle h) const {
    if (h.index == 0) return true;
    return h.index < slots_.size() && slots_[h.index].texture &&
           slots_[h.index].generation == h.generation;
}

int Renderer::TextureWidth(TextureHandle h) const {
    return IsValid(h) ? slots_[h.index].width : 1;
}

int Renderer::TextureHeight(TextureHandle h) const {
    return IsValid(h) ? slots_[h.index].height : 1;
}

size_t Renderer::ScreenSizeCopyCount() const {
    return copies_->CopyCount();
}

size_t Renderer::TextureCount() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.texture; }));
}

TextureHandle Renderer::LoadTexture(std::string_view assetPath) {
    std::string key(assetPath);
    if (auto it = byPath_.find(key); it != byPath_.end() && IsValid(it->second)) return it->second;
    std::filesystem::path path(key);
    if (path.is_relative() && !config_.assetRoot.empty()) path = config_.assetRoot / path;
    TextureHandle handle;  // white unless the file loads
    if (const std::string refused = WhyNotToRead(path); !refused.empty()) {
        Log("Texture not loaded: " + key + ": " + refused);
    } else if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface))
            handle = AddSlot(t, surface->w, surface->h, ScanSurface(surface));
        else
            Log("Texture not created: " + key);
        SDL_FreeSurface(surface);
    } else {
        Log("Texture not found: " + key);
    }
    // Misses are cached too, so a missing file is reported once.
    byPath_[key] = handle;
    return handle;
}

TextureHandle Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) {
        Log(std::string("Texture not created: ") + SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return AddSlot(t, width, height, ScanAlpha(rgba, width, height, width * 4));
}

TextureHandle Renderer::AdoptTexture(SDL_Texture* texture) {
    if (!texture) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return AddSlot(texture, w, h);
}

void Renderer::ReleaseTexture(TextureHandle h) {
    if (h.index == 0 || !IsValid(h)) return;
    Slot& s = slots_[h.index];
    copies_->Forget(s.texture);
    SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    ++s.generation;  // old handles now resolve to white
    freeSlots_.push_back(h.index);
    std::erase_if(byPath_, [&](const auto& kv) { return kv.second == h; });
}

// ---- Frame ----

bool Renderer::EnsureTarget() {
    if (worldTarget_ && targetWidth_ == pixelWidth_ && targetHeight_ == pixelHeight_) return true;
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    worldTarget_ = nullptr;
    targetWidth_ = targetHeight_ = 0;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    worldTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                     pixelWidth_, pixelHeight_);
    if (!worldTarget_) return false;
    SDL_SetTextureBlendMode(worldTarget_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(worldTarget_, SDL_ScaleModeLinear);
    targetWidth_ = pixelWidth_;
    targetHeight_ = pixelHeight_;
    return true;
}

void Renderer::BeginFrame(Color clear, const Material* effect) {
    DriverScope driver;
    UpdateOutputSize();
    effect_ = effect ? *effect : Material();
    float amount = 0;
    if (effect_.Shader() == Material::kRippleShader) {
        amount = effect_.GetFloat(Material::kAmount, 0);
        if (!std::isfinite(amount)) amount = 0;
    }
    // Only a ripple that moves pixels needs the world as an image; without a target the
    // world goes straight to the screen and the effect is skipped.
    intoTarget_ = RipplePushPixels(amount, pixelHeight_) >= kInvisiblePush && EnsureTarget();
    SDL_SetRenderTarget(renderer_, intoTarget_ ? worldTarget_ : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(renderer_);
    phase_ = Phase::World;
}

void Renderer::SetWorldView(const ViewTransform& view) {
    worldPixelsPerUnit_ = std::fabs(view.PixelsPerUnit());
}

void Renderer::DrawWorld(const DrawList& list, const ViewTransform& view) {
    if (phase_ == Phase::Idle) BeginFrame();
    SetWorldView(view);
    Draw(list, view);
}

void Renderer::ComposeWorld() {
    DriverScope driver;
    if (phase_ == Phase::Idle) BeginFrame();
    if (phase_ != Phase::World) return;
    phase_ = Phase::Screen;
    if (!intoTarget_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    RippleParams params;
    params.amount = effect_.GetFloat(Material::kAmount, 0);
    params.center = {effect_.GetFloat("_CenterX", 0.5f), effect_.GetFloat("_CenterY", 0.5f)};
    params.wavelength = effect_.GetFloat("_WaveLength", params.wavelength);
    std::vector<GridVertex> grid;
    std::vector<int> indices;
    BuildRippleGrid(pixelWidth_, pixelHeight_, config_.effectGridCols, config_.effectGridRows,
                    params, grid, indices);
    batchVertices_.resize(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        batchVertices_[i].position = {grid[i].position.x, grid[i].position.y};
        batchVertices_[i].color = {255, 255, 255, 255};
        batchVertices_[i].tex_coord = {grid[i].uv.x, grid[i].uv.y};
    }
    SDL_RenderGeometry(renderer_, worldTarget_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
    batchVertices_.clear();
}

void Renderer::DrawOverlay(const DrawList& list, const ViewTransform& view) {
    if (phase_ != Phase::Screen) ComposeWorld();
    Draw(list, view);
}

PixelImage Renderer::ReadPixels() {
    DriverScope driver;
    if (phase_ == Phase::World) ComposeWorld();
    PixelImage img;
    img.width = pixelWidth_;
    img.height = pixelHeight_;
    // A scaled picture is read as the window shows it, bars and all, at the window's size.
    const bool scaled = pictureWidth_ > 0;
    if (scaled) {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        if (SDL_GetRendererOutputSize(renderer_, &img.width, &img.height) != 0) img.width = 0;
    }
    bool read = img.width > 0 && img.height > 0;
    if (read) {
        img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                                    img.width * 4) == 0;
    }
    if (scaled) SDL_RenderSetLogicalSize(renderer_, pictureWidth_, pictureHeight_);
    if (!read) {
        Log(std::string("Reading pixels failed: ") + SDL_GetError());
        return {};
    }
    return img;
}

Rgba8 Renderer::ReadPixel(int x, int y) {
    DriverScope driver;
    if (phase_ == Phase::World) ComposeWorld();
    SDL_Rect r{std::clamp(x, 0, pixelWidth_ - 1), std::clamp(y, 0, pixelHeight_ - 1), 1, 1};
    uint8_t px[4] = {};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

bool Renderer::SavePng(const PixelImage& image, const std::filesystem::path& pngPath) {
    if (image.Empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& pngPath) {
    PixelImage img = ReadPixels();
    bool ok = SavePng(img, pngPath);
    if (!ok) Log("Screenshot not saved: " + pngPath.string());
    return ok;
}

void Renderer::Present() {
    DriverScope driver;
    if (phase_ == Phase::World) ComposeWorld();
    SDL_RenderPresent(renderer_);
    copies_->EndFrame();
    phase_ = Phase::Idle;
}

// ---- Draw lists ----

void Renderer::Flush(SDL_Texture* texture, BlendMode blend) {
    DriverScope driver;
    if (batchIndices_.empty()) return;
    // Untextured triangles skip texture sampling altogether (the software renderer cannot
    // map a texture onto triangles whose coordinates all coincide).
    if (texture == slots_[0].texture) {
        texture = nullptr;
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    } else {
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
    }
    if (softwareTriangles_) {
        // Both the screen and the world's off-screen image have the output's size.
        int w = 0, h = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        softwareTriangles_->Fit(batchVertices_, batchIndices_, w, h, pixelWidth_, pixelHeight_);
    }
    SDL_RenderGeometry(renderer_, texture, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

// Alpha blending a texture without a see-through pixel at full tint changes nothing, and
// drawing it opaque is cheaper.
BlendMode Renderer::EffectiveBlend(const DrawList::Item& item, const MeshVertex* v) const {
    if (item.blend != BlendMode::Alpha || !Coverage(item.texture).opaque) return item.blend;
    for (uint32_t k = 0; k < item.vertexCount; ++k)
        if (v[k].color.a < 1) return item.blend;
    return BlendMode::Opaque;
}

// A sprite over a texture with transparent margins covers only its visible part.
const MeshVertex* Renderer::Trimmed(const DrawList::Item& item, const MeshVertex* v,
                                    std::array<MeshVertex, 4>& scratch) const {
    if (item.vertexCount != 4 || item.indexCount != 6) return v;
    const UvRect& visible = Coverage(item.texture).visible;
    if (visible == UvRect{}) return v;
    std::copy_n(v, 4, scratch.begin());
    return TrimQuad(scratch, visible) ? scratch.data() : v;
}

void Renderer::Draw(const DrawList& list, const ViewTransform& view) {
    if (list.Empty()) return;
    list.SortedOrder(order_);
    const auto& items = list.Items();
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    SDL_Texture* current = nullptr;
    BlendMode currentBlend = BlendMode::Alpha;
    ClipRect currentClip;
    batchVertices_.clear();
    batchIndices_.clear();
    for (uint32_t i : order_) {
        const DrawList::Item& item = items[i];
        if (!(item.clip == currentClip)) {
            Flush(current, currentBlend);
            currentClip = item.clip;
            ApplyClip(currentClip, view);
        }
        const MeshVertex* source = &verts[item.firstVertex];
        SDL_Texture* tex = Resolve(item.texture);
        const BlendMode blend = EffectiveBlend(item, source);
        // A background is drawn from its copy at screen size. (The software renderer, which
        // samples without filtering anyway, and whose edges would fall on other pixels after
        // trimming, draws everything as given.)
        std::optional<SDL_Rect> copyRect;
        if (!software_) {
            if (auto rect = BackgroundRect(item, blend, source, view, pixelWidth_, pixelHeight_)) {
                Flush(current, currentBlend);  // making a copy switches render targets
                SDL_Texture* copy = copies_->Get(tex, rect->w, rect->h);
                ApplyClip(currentClip, view);  // which also drops the clip rectangle
                if (copy) {
                    tex = copy;
                    copyRect = rect;
                }
            }
        }
        // Consecutive items that share texture and blend go out in one call.
        if (tex != current || blend != currentBlend) {
            Flush(current, currentBlend);
            current = tex;
            currentBlend = blend;
        }
        std::array<MeshVertex, 4> trimmed;
        if (!copyRect && !software_) source = Trimmed(item, source, trimmed);
        const int base = static_cast<int>(batchVertices_.size());
        for (uint32_t k = 0; k < item.vertexCount; ++k) {
            const MeshVertex& v = source[k];
            SDL_Vertex out;
            // Our v runs up from the bottom of the texture; SDL's runs down from the top.
            out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
            if (copyRect) {
                // The copy covers its whole-pixel rectangle texel for pixel.
                out.position = {
                    static_cast<float>(copyRect->x + (out.tex_coord.x > 0.5f ? copyRect->w : 0)),
                    static_cast<float>(copyRect->y + (out.tex_coord.y > 0.5f ? copyRect->h : 0))};
            } else {
                const Vec2 p = view.WorldToScreen(v.position);
                out.position = {p.x, p.y};
            }
            out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                         ToByte(v.color.a)};
            batchVertices_.push_back(out);
        }
        for (uint32_t k = 0; k < item.indexCount; ++k)
            batchIndices_.push_back(base + idx[item.firstIndex + k]);
    }
    Flush(current, currentBlend);
    if (currentClip.on) ApplyClip({}, view);
}

void Renderer::ApplyClip(const ClipRect& clip, const ViewTransform& view) {
    DriverScope driver;
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 a = view.WorldToScreen(clip.min), b = view.WorldToScreen(clip.max);
    const int x0 = int(std::lround(std::min(a.x, b.x))), y0 = int(std::lround(std::min(a.y, b.y)));
    const int x1 = int(std::lround(std::max(a.x, b.x))), y1 = int(std::lround(std::max(a.y, b.y)));
    // An empty rectangle would switch clipping off in SDL; one pixel off screen hides all.
    const SDL_Rect r =
        x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace brasvel
