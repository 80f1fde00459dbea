#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/Renderer.h"

namespace brasvel {

namespace {

int ToTtfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

std::string CacheKey(FontHandle font, std::string_view text, TextAlign align) {
    std::string key = std::to_string(font.id);
    key += ':';
    // Alignment only changes the picture of multi-line text.
    if (text.find('\n') != std::string_view::npos)
        key += static_cast<char>('0' + static_cast<int>(align));
    key += ':';
    key += text;
    return key;
}

}  // namespace

TextRenderer::TextRenderer(Renderer& renderer, Logger* log, size_t cacheCapacity)
    : renderer_(renderer), log_(log), capacity_(cacheCapacity) {
    // TTF_Init counts its callers, so several text renderers may live at once.
    ttfInit_ = TTF_Init() == 0;
    if (!ttfInit_) Log(std::string("Fonts unavailable: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache_) renderer_.ReleaseTexture(entry.image.texture);
    for (Font& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfInit_) TTF_Quit();
}

void TextRenderer::Log(std::string_view line) const {
    if (log_) log_->Write(line);
}

FontHandle TextRenderer::LoadFont(const std::filesystem::path& path, int pixelSize) {
    if (!ttfInit_ || pixelSize <= 0) return {};
    const std::string p = path.string();
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].path == p && fonts_[i].size == pixelSize)
            return {static_cast<uint32_t>(i + 1)};
    const std::string refused = WhyNotToRead(path);
    TTF_Font* f = refused.empty() ? TTF_OpenFont(p.c_str(), pixelSize) : nullptr;
    if (!f) {
        if (std::find(failedPaths_.begin(), failedPaths_.end(), p) == failedPaths_.end()) {
            failedPaths_.push_back(p);
            Log("Font not found: " + p + (refused.empty() ? "" : ": " + refused));
        }
        if (p == kDefaultFont) return {};
        return LoadFont(kDefaultFont, pixelSize);
    }
    fonts_.push_back({p, pixelSize, f});
    return {static_cast<uint32_t>(fonts_.size())};
}

FontHandle TextRenderer::DefaultFont(int pixelSize, bool bold) {
    return LoadFont(bold ? kDefaultBoldFont : kDefaultFont, pixelSize);
}

TTF_Font* TextRenderer::Get(FontHandle font) const {
    if (font.id == 0 || font.id > fonts_.size()) return nullptr;
    return fonts_[font.id - 1].font;
}

int TextRenderer::LineHeight(FontHandle font) const {
    TTF_Font* f = Get(font);
    return f ? TTF_FontLineSkip(f) : 0;
}

Vec2 TextRenderer::Measure(FontHandle font, std::string_view text) const {
    TTF_Font* f = Get(font);
    if (!f || text.empty()) return {};
    int widest = 0, lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    const int height = lines == 1 ? TTF_FontHeight(f) : lines * TTF_FontLineSkip(f);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

TextRenderer::TextImage TextRenderer::Render(FontHandle font, std::string_view text,
                                             TextAlign align) {
    TTF_Font* f = Get(font);
    if (!f || text.empty()) return {};
    const std::string key = CacheKey(font, text, align);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (s.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, ToTtfAlign(align));
        surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, 0);  // 0: break at '\n' only
    } else {
        surface = TTF_RenderUTF8_Blended(f, s.c_str(), white);
    }
    if (!surface) {
        Log(std::string("Text not rendered: ") + TTF_GetError());
        return {};
    }
    TextImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.texture = renderer_.AdoptTexture(SDL_CreateTextureFromSurface(renderer_.Sdl(), surface));
    SDL_FreeSurface(surface);
    cache_[key] = {image, frame_};
    return image;
}

void TextRenderer::AddText(DrawList& list, const DrawState& state, FontHandle font,
                           std::string_view text, const TextPlacement& at) {
    TextImage img = Render(font, text, at.align);
    if (img.width <= 0 || img.height <= 0) return;
    const float w = img.width * at.unitsPerPixel, h = img.height * at.unitsPerPixel;
    SpriteDraw s;
    s.size = {w, h};
    s.position = at.position;
    s.color = at.color;
    s.pivot.x = at.align == TextAlign::Left ? 0.0f : at.align == TextAlign::Center ? 0.5f : 1.0f;
    s.pivot.y = at.valign == TextVAlign::Top ? 1.0f : at.valign == TextVAlign::Middle ? 0.5f : 0.0f;
    // Whole pixels keep glyphs crisp in the overlay.
    if (at.unitsPerPixel == 1.0f) {
        s.position.x = std::round(s.position.x - s.pivot.x * w) + s.pivot.x * w;
        s.position.y = std::round(s.position.y - s.pivot.y * h) + s.pivot.y * h;
    }
    DrawState ds = state;
    ds.texture = img.texture;
    list.AddSprite(ds, s);
}

void TextRenderer::EndFrame() {
    if (cache_.size() > capacity_) {
        std::vector<std::pair<uint64_t, std::string>> stale;
        for (auto& [key, e] : cache_)
            if (e.lastUsed < frame_) stale.push_back({e.lastUsed, key});
        std::sort(stale.begin(), stale.end());
        // Oldest first; text drawn this frame is never dropped.
        for (auto& [used, key] : stale) {
            if (cache_.size() <= capacity_) break;
            renderer_.ReleaseTexture(cache_[key].image.texture);
            cache_.erase(key);
        }
    }
    ++frame_;
}

}  // namespace brasvel
