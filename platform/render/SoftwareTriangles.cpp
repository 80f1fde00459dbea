#include "platform/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brasvel {

namespace {

// The filler takes each vertex's texel as the integer part of its coordinate times the
// texture's size: a cut's texel is set to the nearest one, so neighbouring pieces meet within
// half a texel instead of a whole one.
float NearestTexel(float coordinate, int size) {
    if (size <= 0) return coordinate;
    // SDL refuses a whole batch with a coordinate beyond 0..1.
    return std::min(1.0f, (std::round(coordinate * float(size)) + 0.01f) / float(size));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float f, int texW, int texH) {
    const auto mix = [f](float x, float y) { return x + (y - x) * f; };
    const auto mixByte = [&](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(std::clamp(mix(x, y), 0.0f, 255.0f)));
    };
    SDL_Vertex v;
    v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    v.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
               mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)};
    v.tex_coord = {NearestTexel(mix(a.tex_coord.x, b.tex_coord.x), texW),
                   NearestTexel(mix(a.tex_coord.y, b.tex_coord.y), texH)};
    return v;
}

// Keeps the part of `in` where side(v) >= 0 (Sutherland-Hodgman, one edge).
template <class Side>
void ClipBy(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, int texW, int texH,
            Side side) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        const float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(Between(a, b, da / (da - db), texW, texH));
    }
}

}  // namespace

double SoftwareTriangles::MaxTexturedArea(int textureSize) {
    // The filler multiplies a texel coordinate (up to the texture's size) by twice the area in
    // half pixels (8 times the area in pixels) in 32 bits; keep that under 2^30.
    return std::ldexp(1.0, 30) / (8.0 * std::max(1, textureSize));
}

void SoftwareTriangles::AddClipped(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                                   const SDL_Vertex (&corners)[3], float x0, float y0, float x1,
                                   float y1) {
    polygon_.assign(std::begin(corners), std::end(corners));
    const int w = texW_, h = texH_;
    ClipBy(polygon_, clipped_, w, h, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
    ClipBy(clipped_, polygon_, w, h, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    ClipBy(polygon_, clipped_, w, h, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
    ClipBy(clipped_, polygon_, w, h, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    if (polygon_.size() < 3) return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon_.begin(), polygon_.end());
    for (int k = 1; k + 1 < static_cast<int>(polygon_.size()); ++k)
        indices.insert(indices.end(), {base, base + k, base + k + 1});
}

void SoftwareTriangles::Fit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                            int textureWidth, int textureHeight, int width, int height) {
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    const int textureSize = std::max(textureWidth, textureHeight);
    const bool textured = textureSize > 0;
    texW_ = textured ? textureWidth : 0;
    texH_ = textured ? textureHeight : 0;
    const double maxArea =
        textured ? MaxTexturedArea(textureSize) : std::numeric_limits<double>::infinity();
    // Any triangle inside a square has at most half the square's area.
    const float tile = textured
                           ? std::max(1.0f, std::floor(static_cast<float>(std::sqrt(2 * maxArea))))
                           : std::max(w, h);
    if (textured) {
        // The filler reads texels without clamping (and SDL refuses coordinates beyond 0..1).
        for (SDL_Vertex& v : vertices) {
            v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
            v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
        }
    }
    indices_.clear();
    indices_.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Vertex corners[3] = {vertices[static_cast<size_t>(indices[i])],
                                       vertices[static_cast<size_t>(indices[i + 1])],
                                       vertices[static_cast<size_t>(indices[i + 2])]};
        const SDL_FPoint &a = corners[0].position, &b = corners[1].position,
                         &c = corners[2].position;
        if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) continue;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        const double area =
            0.5 * std::fabs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x));
        if (area == 0 || maxX <= 0 || maxY <= 0 || minX >= w || minY >= h) continue;
        if (minX >= 0 && minY >= 0 && maxX <= w && maxY <= h && area <= maxArea) {
            indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
            continue;
        }
        const float left = std::floor(std::max(minX, 0.0f) / tile) * tile;
        const float top = std::floor(std::max(minY, 0.0f) / tile) * tile;
        for (float y0 = top; y0 < std::min(maxY, h); y0 += tile)
            for (float x0 = left; x0 < std::min(maxX, w); x0 += tile)
                AddClipped(vertices, indices_, corners, x0, y0, std::min(x0 + tile, w),
                           std::min(y0 + tile, h));
    }
    indices.swap(indices_);
}

}  // namespace brasvel
