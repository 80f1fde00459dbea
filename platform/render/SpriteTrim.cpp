#include "platform/render/SpriteTrim.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

AlphaCoverage ScanAlpha(const uint8_t* rgba, int width, int height, int pitch) {
    AlphaCoverage out;
    if (!rgba || width <= 0 || height <= 0) return out;
    int minX = width, maxX = -1, minY = height, maxY = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = row[x * 4 + 3];
            opaque = opaque && alpha == 255;
            if (alpha == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    out.opaque = opaque;
    if (maxX < 0) return out;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    out.visible.left = static_cast<float>(std::max(minX - 1, 0)) / w;
    out.visible.right = static_cast<float>(std::min(maxX + 2, width)) / w;
    out.visible.top = 1 - static_cast<float>(std::max(minY - 1, 0)) / h;
    out.visible.bottom = 1 - static_cast<float>(std::min(maxY + 2, height)) / h;
    return out;
}

bool TrimQuad(std::array<MeshVertex, 4>& quad, const UvRect& bounds) {
    if (bounds == UvRect{}) return false;  // nothing to trim
    // Find the corners carrying texture corners (0, 0), (1, 0) and (0, 1).
    const MeshVertex* at[2][2] = {};
    for (const MeshVertex& v : quad) {
        const bool u0 = v.uv.x == 0, u1 = v.uv.x == 1, v0 = v.uv.y == 0, v1 = v.uv.y == 1;
        if ((!u0 && !u1) || (!v0 && !v1)) return false;
        const MeshVertex*& slot = at[u1][v1];
        if (slot) return false;
        slot = &v;
        if (v.color != quad[0].color) return false;
    }
    const Vec2 origin = at[0][0]->position;
    const Vec2 alongU = at[1][0]->position - origin, alongV = at[0][1]->position - origin;
    // Only a parallelogram maps texture coordinates onto the quad linearly.
    const Vec2 far = origin + alongU + alongV;
    const Vec2 off = at[1][1]->position - far;
    const float span =
        std::abs(alongU.x) + std::abs(alongU.y) + std::abs(alongV.x) + std::abs(alongV.y);
    if (std::abs(off.x) + std::abs(off.y) > 1e-4f * span) return false;
    for (MeshVertex& v : quad) {
        const float u = v.uv.x == 0 ? bounds.left : bounds.right;
        const float t = v.uv.y == 0 ? bounds.bottom : bounds.top;
        v.position = origin + alongU * u + alongV * t;
        v.uv = {u, t};
    }
    return true;
}

}  // namespace brasvel
