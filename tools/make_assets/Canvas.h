// A float RGBA picture the generator paints into, stored premultiplied so light can
// simply be added (the neon glows) and solid shapes composited over it; saved as a
// straight-alpha PNG through SDL2_image.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "tools/make_assets/Color.h"
#include "tools/make_assets/Shape.h"

namespace brasvel {

// How a glowing shape looks: a hot core, a coloured halo and an optional body.
struct NeonStyle {
    Color color{0.2f, 0.9f, 1.0f, 1.0f};  // halo colour; the core is this, whitened
    float halfWidth = 2.0f;               // tube half width in pixels (strokes)
    float glowRadius = 10.0f;             // halo falloff length in pixels
    float glowStrength = 0.8f;            // halo brightness at the edge
    float whiteness = 0.65f;              // how far the core goes towards white
    float bodyAlpha = 1.0f;               // fill strength inside filled shapes
};

// A stroke style: colour, tube half width, halo length and halo brightness.
inline NeonStyle tube(Color color, float halfWidth, float glowRadius, float glowStrength = 0.8f) {
    NeonStyle s;
    s.color = color;
    s.halfWidth = halfWidth;
    s.glowRadius = glowRadius;
    s.glowStrength = glowStrength;
    return s;
}

class Canvas {
  public:
    using Shader = std::function<Color(Vec2)>;

    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Opaque fills, for backgrounds.
    void fill(Color c);
    void verticalGradient(Color top, Color bottom);

    // Additive light: a round soft glow around a point.
    void radialGlow(Vec2 centre, float radius, Color color, float strength);
    // Additive neon tube along the outline of a shape (|distance| < halfWidth).
    void neonStroke(const Shape& shape, const NeonStyle& style);
    // Additive glowing body: the inside lit (by shader, or the whitened colour), haloed outside.
    void neonFill(const Shape& shape, const NeonStyle& style, const Shader& shader = {});
    // Translucent body, then a bright outline: the usual glowing object of the game.
    void neonObject(const Shape& shape, Color color, float bodyAlpha, float halfWidth,
                    float glowRadius);
    // Solid paint composited over what is there (silhouettes, panels).
    void paintOver(const Shape& shape, Color color);
    void paintOver(const Shape& shape, const Shader& shader);
    // Keeps only what lies inside the shape (soft edge).
    void mask(const Shape& shape);
    // Fades everything out over the last `margin` pixels of each border, so glows
    // never end in a hard line at the edge of a sprite.
    void fadeBorders(float margin);
    // Adds another canvas's light at an offset (for sprite sheets).
    void addCanvas(const Canvas& other, int x, int y);
    void scaleAlpha(float s);

    // Straight-alpha read of one pixel, for checks.
    Color pixel(int x, int y) const;

    // RGBA PNG; opaque pictures may be saved without alpha to keep them small.
    bool savePng(const std::filesystem::path& path, bool withAlpha = true) const;

  private:
    void addLight(int x, int y, Color c, float amount);
    void over(int x, int y, Color c, float coverage);
    template <typename F>
    void forEachIn(Bounds b, F&& f);

    int width_;
    int height_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace brasvel
