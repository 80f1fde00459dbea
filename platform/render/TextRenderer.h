// Text over SDL2_ttf: fonts by file and pixel size, strings rendered once into white
// textures (tinted per draw) and kept in a cache, measuring, and placing text into a draw
// list with left, centre or right alignment. Multi-line strings break at '\n'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextAlign.h"

typedef struct _TTF_Font TTF_Font;

namespace brasvel {

class Logger;
class Renderer;

struct FontHandle {
    uint32_t id = 0;  // 0: no font
    constexpr bool operator==(const FontHandle&) const = default;
    constexpr bool IsValid() const { return id != 0; }
};

enum class TextVAlign { Top, Middle, Bottom };

struct TextPlacement {
    Vec2 position;  // the anchor, in the draw list's space (y up)
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    Color color = colors::White;
    float unitsPerPixel = 1;  // 1 for the pixel overlay; 1 / pixels-per-unit in the world
};

class TextRenderer {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextRenderer(Renderer& renderer, Logger* log = nullptr, size_t cacheCapacity = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // A font that cannot be opened is logged once and falls back to the default font.
    FontHandle LoadFont(const std::filesystem::path& path, int pixelSize);
    FontHandle DefaultFont(int pixelSize, bool bold = false);

    struct TextImage {
        TextureHandle texture;
        int width = 0, height = 0;  // pixels
    };
    // White text, cached by font, string and alignment. Empty text gives an empty image.
    TextImage Render(FontHandle font, std::string_view text, TextAlign align = TextAlign::Left);
    // Pixel size of the rendered text, without rendering it.
    Vec2 Measure(FontHandle font, std::string_view text) const;
    int LineHeight(FontHandle font) const;

    // Adds a quad showing the text, placed by its alignment box around the anchor.
    void AddText(DrawList& list, const DrawState& state, FontHandle font, std::string_view text,
                 const TextPlacement& placement);

    // Call once a frame after drawing: textures unused for a frame go when over capacity.
    void EndFrame();
    size_t CachedCount() const { return cache_.size(); }

  private:
    struct Font {
        std::string path;
        int size = 0;
        TTF_Font* font = nullptr;
    };
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Get(FontHandle font) const;
    void Log(std::string_view line) const;

    Renderer& renderer_;
    Logger* log_;
    size_t capacity_;
    bool ttfInit_ = false;
    std::vector<Font> fonts_;  // id - 1
    std::vector<std::string> failedPaths_;
    std::unordered_map<std::string, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace brasvel
