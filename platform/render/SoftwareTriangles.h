// Triangles made safe for SDL's software renderer. Its triangle filler (SDL 2.26) works in
// 32-bit integers of half pixels: a textured triangle's area times its texture's size overflows
// past about 2^31 (a background quad over a 1280x720 screen does) and reads far outside the
// texture, and vertices far off screen overflow its edge sums. So, for that renderer only,
// each triangle is cut to the output rectangle and a large textured one into tiles small
// enough for its texture; colours and texture coordinates are interpolated over the cuts.
#pragma once

#include <SDL_render.h>

#include <vector>

namespace brasvel {

class SoftwareTriangles {
  public:
    // The largest textured triangle, in square pixels, that the filler takes for a texture
    // whose larger side is `textureSize` (with a factor of two to spare).
    static double MaxTexturedArea(int textureSize);

    // Rewrites a batch of indexed triangles in output pixels into one the software renderer
    // draws safely on a `width` x `height` output. The texture's size is 0 x 0 for untextured
    // triangles. Triangles that are already safe keep their vertices; cut ones add new
    // vertices at the end.
    void Fit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureWidth,
             int textureHeight, int width, int height);

  private:
    void AddClipped(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                    const SDL_Vertex (&corners)[3], float x0, float y0, float x1, float y1);

    int texW_ = 0, texH_ = 0;  // of the batch being fitted
    std::vector<int> indices_;
    std::vector<SDL_Vertex> polygon_, clipped_;
};

}  // namespace brasvel
