#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/render/SoftwareTriangles.h"

namespace brasvel {
namespace {

constexpr int kW = 1280, kH = 720;

SDL_Vertex V(float x, float y, float u, float v, Uint8 red = 255) {
    return {{x, y}, {red, 255, 255, 255}, {u, v}};
}

struct Hit {
    float u, v, red;
};

// What the triangles show at `p` (texture coordinates and red, blended over the covering
// triangle); several hits mean overlapping triangles.
std::vector<Hit> HitsAt(const std::vector<SDL_Vertex>& vs, const std::vector<int>& is, float px,
                        float py) {
    std::vector<Hit> hits;
    for (size_t i = 0; i + 2 < is.size(); i += 3) {
        const SDL_Vertex &a = vs[size_t(is[i])], &b = vs[size_t(is[i + 1])],
                         &c = vs[size_t(is[i + 2])];
        const double abx = b.position.x - a.position.x, aby = b.position.y - a.position.y;
        const double acx = c.position.x - a.position.x, acy = c.position.y - a.position.y;
        const double apx = px - a.position.x, apy = py - a.position.y;
        const double det = abx * acy - aby * acx;
        if (det == 0) continue;
        const double s = (apx * acy - apy * acx) / det, t = (abx * apy - aby * apx) / det;
        if (s < 0 || t < 0 || s + t > 1) continue;
        const auto mix = [&](double x, double y, double z) {
            return float(x + (y - x) * s + (z - x) * t);
        };
        hits.push_back({mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                        mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y),
                        mix(a.color.r, b.color.r, c.color.r)});
    }
    return hits;
}

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return 0.5 * std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                           double(b.position.y - a.position.y) * (c.position.x - a.position.x));
}

TEST(SoftwareTrianglesTest, CutTrianglesStayInsideTheOutputSmallEnoughAndShowTheSamePicture) {
    const struct {
        const char* name;
        std::vector<SDL_Vertex> vertices;
        int textureSize;
    } table[] = {
        {"a background over the whole screen",
         {V(0, 720, 0, 1), V(0, 0, 0, 0), V(1280, 0, 1, 0), V(1280, 720, 1, 1)},
         2048},
        {"a zoomed sprite reaching far off screen",
         {V(-9000, 4000, 0, 1, 0), V(-9000, -300, 0, 0), V(700, -300, 1, 0), V(700, 4000, 1, 1)},
         256},
        {"an untextured shape far off screen on one corner",
         {V(100, 100, 0, 0, 0), V(3e7f, 200, 0, 0), V(300, 2e7f, 0, 0)},
         0},
    };
    SoftwareTriangles fit;
    for (const auto& row : table) {
        std::vector<SDL_Vertex> vs = row.vertices;
        std::vector<int> is =
            vs.size() == 4 ? std::vector<int>{0, 1, 2, 2, 3, 0} : std::vector<int>{0, 1, 2};
        const std::vector<SDL_Vertex> before = vs;
        const std::vector<int> beforeIndices = is;
        fit.Fit(vs, is, row.textureSize, row.textureSize, kW, kH);
        ASSERT_FALSE(is.empty()) << row.name;
        for (size_t i = 0; i < is.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const SDL_FPoint p = vs[size_t(is[i + k])].position;
                ASSERT_TRUE(p.x >= -1e-3f && p.x <= kW + 1e-3f && p.y >= -1e-3f &&
                            p.y <= kH + 1e-3f)
                    << row.name << ": " << p.x << ", " << p.y;
            }
            if (row.textureSize > 0) {
                EXPECT_LE(Area(vs[size_t(is[i])], vs[size_t(is[i + 1])], vs[size_t(is[i + 2])]),
                          SoftwareTriangles::MaxTexturedArea(row.textureSize))
                    << row.name;
            }
        }
        // Every pixel centre on screen shows what the original triangles showed there, once.
        for (float y = 0.5f; y < kH; y += 23)
            for (float x = 0.5f; x < kW; x += 37) {
                const std::vector<Hit> want = HitsAt(before, beforeIndices, x, y);
                const std::vector<Hit> got = HitsAt(vs, is, x, y);
                ASSERT_EQ(got.size(), want.size()) << row.name << " at " << x << ", " << y;
                if (want.empty()) continue;
                // Cuts land on the nearest texel.
                const float texel = row.textureSize > 0 ? 1.0f / float(row.textureSize) : 0;
                EXPECT_NEAR(got[0].u, want[0].u, texel + 1e-4f) << row.name;
                EXPECT_NEAR(got[0].v, want[0].v, texel + 1e-4f) << row.name;
                EXPECT_NEAR(got[0].red, want[0].red, 1.0f) << row.name;
            }
    }
}

TEST(SoftwareTrianglesTest, SafeTrianglesKeepTheirVerticesAndUnsafeLeftoversGo) {
    std::vector<SDL_Vertex> vs{V(10, 10, 0, 0), V(60, 10, 1, 0), V(10, 60, 0, 1),
                               // wholly off screen, and one with a coordinate that is not finite
                               V(-50, -50, 0, 0), V(-10, -50, 0, 0), V(-50, -10, 0, 0),
                               V(NAN, 5, 0, 0), V(20, 5, 0, 0), V(5, 20, 0, 0),
                               // texture coordinates beyond the texture are clamped to it
                               V(100, 100, -0.5f, 1.5f)};
    std::vector<int> is{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 9};
    SoftwareTriangles fit;
    fit.Fit(vs, is, 64, 64, kW, kH);
    EXPECT_EQ(is, (std::vector<int>{0, 1, 2, 0, 1, 9}));
    EXPECT_EQ(vs.size(), 10u);
    EXPECT_EQ(vs[9].tex_coord.x, 0.0f);
    EXPECT_EQ(vs[9].tex_coord.y, 1.0f);
}

}  // namespace
}  // namespace brasvel
