#include "platform/render/RippleGrid.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

namespace {
// Largest push of the sampled point, in output heights per unit of strength: 50 moves the
// image by about 2.5% of the screen height at the crests.
constexpr float kPushPerAmount = 0.0005f;
}  // namespace

float RipplePushPixels(float amount, int pixelHeight) {
    return std::fabs(amount) * kPushPerAmount * static_cast<float>(pixelHeight);
}

void BuildRippleGrid(int pixelWidth, int pixelHeight, int cols, int rows, const RippleParams& p,
                     std::vector<GridVertex>& vertices, std::vector<int>& indices) {
    cols = std::max(1, cols);
    rows = std::max(1, rows);
    vertices.clear();
    indices.clear();
    const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    const float aspect = h > 0 ? w / h : 1.0f;
    const bool still = p.amount == 0;
    const float wave = 2 * kPi / std::max(1e-3f, p.wavelength);
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
            // Positions from integer products, so grid lines land on whole pixels whenever
            // the size divides evenly (the software rasteriser leaves seams otherwise).
            GridVertex gv{{static_cast<float>(i * pixelWidth) / cols,
                           static_cast<float>(j * pixelHeight) / rows},
                          {u, v}};
            if (!still) {
                // Distance from the centre in output heights, so the rings stay round.
                Vec2 d{(u - p.center.x) * aspect, v - p.center.y};
                float r = d.Length();
                if (r > 1e-6f) {
                    // The strength drives the phase too: as it dies away the rings travel
                    // outwards and flatten, with no clock of their own.
                    float push = p.amount * kPushPerAmount * std::sin(r * wave + p.amount * 0.25f) /
                                 (1.0f + 3.0f * r);
                    Vec2 dir = d / r;
                    gv.uv.x = std::clamp(u + dir.x * push / aspect, 0.0f, 1.0f);
                    gv.uv.y = std::clamp(v + dir.y * push, 0.0f, 1.0f);
                }
            }
            vertices.push_back(gv);
        }
    }
    const int stride = cols + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
            indices.insert(indices.end(), {a, b, d, d, c, a});
        }
}

}  // namespace brasvel
