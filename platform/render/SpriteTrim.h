// Sprites are quads over their whole texture, but glowing art often leaves wide transparent
// margins, and a software GL pays for every pixel a quad covers, seen or not. Drawing the quad
// over just the texture's visible part (with the one-texel rim that bilinear filtering still
// reads) shows the same picture for fewer pixels. Likewise a texture without a see-through
// pixel, drawn at full tint, needs no blending.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/Mesh.h"

namespace brasvel {

struct AlphaCoverage {
    // The part whose pixels are not fully transparent, grown by one texel on each side, in
    // texture coordinates (v up from the bottom); the whole image when nothing or everything
    // is visible.
    UvRect visible;
    // Every pixel fully opaque: blending it at full tint changes nothing.
    bool opaque = false;
};

// Scans an RGBA image (rows from the top, alpha in each pixel's fourth byte).
AlphaCoverage ScanAlpha(const uint8_t* rgba, int width, int height, int pitch);

// Shrinks a quad whose corners carry the whole texture (any turn or mirroring, one colour) to
// the given part of it. Anything else is left alone and gives false.
bool TrimQuad(std::array<MeshVertex, 4>& quad, const UvRect& bounds);

}  // namespace brasvel
