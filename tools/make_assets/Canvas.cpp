// Painting operations of the generator's canvas. Every shape is evaluated per pixel
// from its signed distance, so edges are anti-aliased over one pixel.
#include "tools/make_assets/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brasvel {

namespace {

// Halo brightness at t glow radii from the edge: a soft gaussian shoulder and a
// longer exponential tail, which reads as light rather than a blur.
float glowFalloff(float t) {
    // The two weights sum to 1, so a pixel on the edge (t = 0) gets exactly the caller's strength.
    // One radius out, 0.081 + 0.044 leaves about an eighth of it.
    return 0.6f * std::exp(-2.0f * t * t) + 0.4f * std::exp(-2.2f * t);
}

constexpr float kGlowReach = 4.5f;  // in glow radii; the halo is below 1/255 beyond

// Distance is negative inside a shape. A pixel centre half a pixel inside gives 1, one on the edge
// gives 0.5, and one half a pixel outside gives 0.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Bounds grown(Bounds b, float by) {
    return {b.minX - by, b.minY - by, b.maxX + by, b.maxY + by};
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Clips the box to the canvas and passes each pixel with its centre point. This clipping is what
// lets addLight and over index the buffer unchecked; a box wholly outside runs no iterations.
template <typename F>
void Canvas::forEachIn(Bounds b, F&& f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.minY)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(b.maxX)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(b.maxY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) f(x, y, Vec2{x + 0.5f, y + 0.5f});
    }
}

// The colour's alpha acts as a brightness factor. Sums are left unclamped, alpha included, so
// overlapping glows keep their full energy until pixel or savePng limits them.
void Canvas::addLight(int x, int y, Color c, float amount) {
    const float k = amount * c.a;
    if (k <= 0.0f) return;
    float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] += c.r * k;
    p[1] += c.g * k;
    p[2] += c.b * k;
    p[3] += k;
}

// Source-over on premultiplied values: the new colour is weighted by k and the old content, alpha
// too, by 1 - k. With k = 0.25, painting 0.4 over 0.8 gives 0.1 + 0.6 = 0.7.
void Canvas::over(int x, int y, Color c, float cov) {
    const float k = std::clamp(cov * c.a, 0.0f, 1.0f);
    if (k <= 0.0f) return;
    float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r * k + p[0] * (1 - k);
    p[1] = c.g * k + p[1] * (1 - k);
    p[2] = c.b * k + p[2] * (1 - k);
    p[3] = k + p[3] * (1 - k);
}

// Overwrites whatever was painted before and ignores c.a, so it has to come before any glow or
// shape.
void Canvas::fill(Color c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r, px_[i + 1] = c.g, px_[i + 2] = c.b, px_[i + 3] = 1.0f;
    }
}

void Canvas::verticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height_; ++y) {
        // A canvas one row high would divide by zero, so it takes the top colour.
        const float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0.0f;
        // Smoothstep keeps the middle calm and the ends rich.
        const Color c = top.mixed(bottom, t * t * (3 - 2 * t));
        for (int x = 0; x < width_; ++x) {
            float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 1.0f;
        }
    }
}

void Canvas::radialGlow(Vec2 centre, float radius, Color color, float strength) {
    const float reach = radius * kGlowReach;
    forEachIn({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
              [&](int x, int y, Vec2 p) {
                  addLight(x, y, color, strength * glowFalloff((p - centre).length() / radius));
              });
}

// Taking the absolute distance lights both sides of the outline and leaves the shape hollow. The
// visited box must cover tube plus halo, or the glow would be cut off in a straight line.
// glowRadius divides, so it must be above zero.
void Canvas::neonStroke(const Shape& shape, const NeonStyle& s) {
    const Color core = s.color.whitened(s.whiteness);
    forEachIn(grown(shape.bounds(), s.halfWidth + s.glowRadius * kGlowReach + 1),
              [&](int x, int y, Vec2 p) {
                  const float d = std::fabs(shape.distance(p));
                  // With halfWidth 2 the core is full up to distance 1.5, half at 2 and gone at
                  // 2.5.
                  const float c = std::clamp(s.halfWidth + 0.5f - d, 0.0f, 1.0f);
                  const float halo =
                      s.glowStrength * glowFalloff(std::max(d - s.halfWidth, 0.0f) / s.glowRadius);
                  addLight(x, y, core, c);
                  // Weighting the halo by 1 - c crossfades it with the core, so the two don't add
                  // up to a bright ring where they meet.
                  addLight(x, y, s.color, halo * (1 - c));
              });
}

void Canvas::neonFill(const Shape& shape, const NeonStyle& s, const Shader& shader) {
    const Color body = s.color.whitened(s.whiteness);
    forEachIn(grown(shape.bounds(), s.glowRadius * kGlowReach + 1), [&](int x, int y, Vec2 p) {
        const float d = shape.distance(p);
        const float c = coverage(d);
        // The shader runs only for pixels the shape touches, and its colour is used as is, without
        // whitening.
        if (c > 0) addLight(x, y, shader ? shader(p) : body, c * s.bodyAlpha);
        // Inside, the distance is held at 0 and the 1 - c below cancels the halo, so a low
        // bodyAlpha really gives a dim interior.
        const float halo = s.glowStrength * glowFalloff(std::max(d, 0.0f) / s.glowRadius);
        addLight(x, y, s.color, halo * (1 - c));
    });
}

void Canvas::neonObject(const Shape& shape, Color color, float bodyAlpha, float halfWidth,
                        float glowRadius) {
    NeonStyle body;
    body.color = color;
    body.whiteness = 0.15f;
    body.bodyAlpha = bodyAlpha;
    body.glowRadius = glowRadius;
    body.glowStrength = 0.35f;
    neonFill(shape, body);
    NeonStyle line;
    line.color = color;
    line.halfWidth = halfWidth;
    line.glowRadius = glowRadius * 0.5f;
    line.glowStrength = 0.7f;
    line.whiteness = 0.7f;
    neonStroke(shape, line);
}

void Canvas::paintOver(const Shape& shape, Color color) {
    // One extra pixel is enough here, since coverage ends half a pixel outside the edge.
    forEachIn(grown(shape.bounds(), 1),
              [&](int x, int y, Vec2 p) { over(x, y, color, coverage(shape.distance(p))); });
}

void Canvas::paintOver(const Shape& shape, const Shader& shader) {
    forEachIn(grown(shape.bounds(), 1), [&](int x, int y, Vec2 p) {
        const float c = coverage(shape.distance(p));
        if (c > 0) over(x, y, shader(p), c);
    });
}

// Walks the whole canvas instead of the shape's bounds, because pixels far outside must be cleared
// too.
void Canvas::mask(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float c = coverage(shape.distance({x + 0.5f, y + 0.5f}));
            float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            for (int i = 0; i < 4; ++i) p[i] *= c;
        }
    }
}

void Canvas::fadeBorders(float margin) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float edge =
                std::min({x + 0.5f, y + 0.5f, width_ - x - 0.5f, height_ - y - 0.5f});
            const float t = std::clamp(edge / margin, 0.0f, 1.0f);
            // Smoothstep again: with margin 10 the outermost pixel has t = 0.05 and keeps only
            // about 0.7% of its light.
            const float k = t * t * (3 - 2 * t);
            float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            for (int i = 0; i < 4; ++i) p[i] *= k;
        }
    }
}

// Offsets may be negative; source pixels that land outside this canvas are skipped. Alpha is
// summed as well, so nothing underneath is hidden.
void Canvas::addCanvas(const Canvas& other, int ox, int oy) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const float* s = &other.px_[(static_cast<std::size_t>(y) * other.width_ + x) * 4];
            float* d = &px_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
            for (int i = 0; i < 4; ++i) d[i] += s[i];
        }
    }
}

void Canvas::scaleAlpha(float s) {
    // Colour must shrink along with alpha because it is premultiplied; scaling alpha alone would
    // make the straight colour brighter.
    for (float& v : px_) v *= s;
}

Color Canvas::pixel(int x, int y) const {
    const float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Taking the largest channel keeps the division below from exceeding 1 and so preserves hue.
    // Stored (0.9, 0.3, 0.3) with alpha 0.6 reads as (1, 0.33, 0.33) at alpha 0.9. Only channels
    // stored above 1 are clipped.
    const float a = std::clamp(std::max({p[3], p[0], p[1], p[2]}), 0.0f, 1.0f);
    if (a <= 0) return {0, 0, 0, 0};
    return {std::min(p[0] / a, 1.0f), std::min(p[1] / a, 1.0f), std::min(p[2] / a, 1.0f), a};
}

bool Canvas::savePng(const std::filesystem::path& path, bool withAlpha) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, withAlpha ? 32 : 24,
                                       withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, which may be larger than the pixel data because of padding.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            if (withAlpha) {
                // Light brighter than its coverage would need alpha > 1: raise alpha
                // instead, which keeps additive and alpha blending looking alike.
                const Color c = pixel(x, y);
                const std::uint8_t a = toByte(c.a);
                // When alpha rounds to 0 the colour is zeroed too, so invisible pixels carry no
                // stray hue.
                row[x * 4 + 0] = a ? toByte(c.r) : 0;
                row[x * 4 + 1] = a ? toByte(c.g) : 0;
                row[x * 4 + 2] = a ? toByte(c.b) : 0;
                row[x * 4 + 3] = a;
            } else {
                // Premultiplied values are written undivided, which equals showing the picture
                // over black.
                row[x * 3 + 0] = toByte(p[0]);
                row[x * 3 + 1] = toByte(p[1]);
                row[x * 3 + 2] = toByte(p[2]);
            }
        }
    }
    SDL_UnlockSurface(surface);
    // IMG_SavePNG returns 0 on success. The result is kept so the surface is freed either way.
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace brasvel
