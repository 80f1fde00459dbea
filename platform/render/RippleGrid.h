// The full-screen pass's mesh: a grid of cells covering the output, whose texture
// coordinates a ripple effect pushes along circles around a centre. With a strength of 0
// every vertex samples exactly its own pixel, so the pass is a plain copy.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace brasvel {

struct RippleParams {
    float amount = 0;          // strength; about 50 is a strong ripple, < 0.1 is invisible
    Vec2 center{0.5f, 0.5f};   // 0..1 of the output, (0, 0) top-left
    float wavelength = 0.12f;  // distance between crests, in output heights
};

struct GridVertex {
    Vec2 position;  // output pixels, y down
    Vec2 uv;        // 0..1, (0, 0) top-left of the source image
};

// The largest distance, in output pixels, by which the ripple moves the picture. Below a
// fraction of a pixel it cannot be seen, and the renderer copies the image plainly instead.
float RipplePushPixels(float amount, int pixelHeight);

// (cols + 1) * (rows + 1) vertices, row by row from the top; two triangles per cell.
void BuildRippleGrid(int pixelWidth, int pixelHeight, int cols, int rows, const RippleParams& p,
                     std::vector<GridVertex>& vertices, std::vector<int>& indices);

}  // namespace brasvel
