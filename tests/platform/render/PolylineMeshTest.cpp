#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/render/PolylineMesh.h"

namespace brasvel {
namespace {

float Width(const Mesh& m, size_t pair) {
    return Distance(m.vertices[2 * pair].position, m.vertices[2 * pair + 1].position);
}

TEST(PolylineMeshTest, VertexAndIndexCounts) {
    const Vec2 a{0, 0}, b{1, 0}, c{2, 1};
    const struct {
        const char* name;
        std::vector<Vec2> points;
        int caps;
        bool loop;
        size_t vertices, indices;
    } table[] = {
        {"open", {a, b, c}, 0, false, 6, 12},
        {"round caps", {a, b, c}, 3, false, 6 + 2 * 4, 12 + 2 * 4 * 3},
        {"loop adds a closing pair", {a, b, c}, 0, true, 8, 18},
        {"loop ignores caps", {a, b, c}, 3, true, 8, 18},
        {"two-point loop draws there and back", {a, b}, 3, true, 6, 12},
        {"repeated points are dropped", {a, a, b, b}, 0, false, 4, 6},
        {"one point draws nothing", {a}, 3, false, 0, 0},
        {"no points", {}, 0, false, 0, 0},
        {"loop closing on its first point", {a, b, c, a}, 0, true, 8, 18},
    };
    for (const auto& row : table) {
        PolylineStyle style;
        style.capVertices = row.caps;
        style.loop = row.loop;
        Mesh m;
        BuildPolylineMesh(row.points, style, m);
        EXPECT_EQ(m.vertices.size(), row.vertices) << row.name;
        EXPECT_EQ(m.indices.size(), row.indices) << row.name;
        for (int i : m.indices) ASSERT_LT(static_cast<size_t>(i), m.vertices.size()) << row.name;
    }
}

TEST(PolylineMeshTest, WidthRunsFromStartToEndAlongTheLength) {
    PolylineStyle style;
    style.startWidth = 0.2f;
    style.endWidth = 1.0f;
    Mesh m;
    // Uneven spacing: the point at x = 2.5 is a quarter of the way along.
    const std::vector<Vec2> pts{{0, 0}, {2.5f, 0}, {10, 0}};
    BuildPolylineMesh(pts, style, m);
    EXPECT_NEAR(Width(m, 0), 0.2f, 1e-6f);
    EXPECT_NEAR(Width(m, 1), 0.4f, 1e-6f);
    EXPECT_NEAR(Width(m, 2), 1.0f, 1e-6f);
    // Left of travel is +y for a line going right.
    EXPECT_NEAR(m.vertices[0].position.y, 0.1f, 1e-6f);
    EXPECT_NEAR(m.vertices[1].position.y, -0.1f, 1e-6f);
}

TEST(PolylineMeshTest, CornersAreMitredSoBothSidesKeepTheWidth) {
    PolylineStyle style;
    style.startWidth = style.endWidth = 1;
    Mesh m;
    const std::vector<Vec2> pts{{0, 0}, {4, 0}, {4, 4}};
    BuildPolylineMesh(pts, style, m);
    // The outer corner of a right angle sits half a width out on both axes.
    EXPECT_NEAR(m.vertices[3].position.x, 4.5f, 1e-5f);
    EXPECT_NEAR(m.vertices[3].position.y, -0.5f, 1e-5f);
    EXPECT_NEAR(m.vertices[2].position.x, 3.5f, 1e-5f);
    EXPECT_NEAR(m.vertices[2].position.y, 0.5f, 1e-5f);
}

TEST(PolylineMeshTest, ColoursFollowTheGradientByTravelledLength) {
    PolylineStyle style;
    style.colors = Gradient({{colors::Cyan, 0}, {colors::Cyan, 1}}, {{0, 0}, {1, 0.5f}, {0, 1}});
    Mesh m;
    const std::vector<Vec2> pts{{0, 0}, {1, 0}, {2, 0}, {4, 0}};  // t = 0, .25, .5, 1
    BuildPolylineMesh(pts, style, m);
    const float expected[] = {0, 0.5f, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.vertices[2 * i].color.a, expected[i], 1e-6f) << i;
        EXPECT_EQ(m.vertices[2 * i + 1].color, m.vertices[2 * i].color) << i;
        EXPECT_EQ(m.vertices[2 * i].color.g, 1);
    }
}

// The colour the mesh shows at `p`: blended over the triangle that covers it, as a GPU would.
std::optional<Color> MeshColorAt(const Mesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[static_cast<size_t>(m.indices[i])];
        const MeshVertex& b = m.vertices[static_cast<size_t>(m.indices[i + 1])];
        const MeshVertex& c = m.vertices[static_cast<size_t>(m.indices[i + 2])];
        const Vec2 ab = b.position - a.position, ac = c.position - a.position, ap = p - a.position;
        const float det = ab.x * ac.y - ab.y * ac.x;
        if (std::fabs(det) < 1e-12f) continue;
        const float u = (ap.x * ac.y - ap.y * ac.x) / det, v = (ab.x * ap.y - ab.y * ap.x) / det;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        const auto mix = [&](float x, float y, float z) { return x + (y - x) * u + (z - x) * v; };
        return Color{mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                     mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
    }
    return std::nullopt;
}

TEST(PolylineMeshTest, EveryPointOfTheLineShowsTheGradientWhereverItsKeysFall) {
    // The drawn line's gradient: transparent at both ends, opaque in the middle.
    PolylineStyle style;
    style.startWidth = style.endWidth = 0.2f;
    style.capVertices = 3;
    style.colors = Gradient({{colors::Cyan, 0}, {colors::Blue, 0.3f}, {colors::Cyan, 1}},
                            {{0, 0}, {1, 0.5f}, {0, 1}});
    const struct {
        const char* name;
        std::vector<Vec2> points;
    } table[] = {
        {"a straight stroke of two points", {{0, 0}, {8, 0}}},
        {"vertical", {{1, 5}, {1, -3}}},
        {"45 degrees", {{0, 0}, {4, 4}}},
        {"keys fall inside uneven segments", {{0, 0}, {1, 0}, {7, 0}, {8, 0}}},
        {"bent", {{0, 0}, {3, 0}, {3, 3}}},
    };
    for (const auto& row : table) {
        Mesh m;
        BuildPolylineMesh(row.points, style, m);
        float total = 0;
        for (size_t i = 1; i < row.points.size(); ++i)
            total += Distance(row.points[i - 1], row.points[i]);
        // Walk the centre line and compare with the gradient at the travelled fraction.
        float travelled = 0;
        for (size_t i = 1; i < row.points.size(); ++i) {
            const Vec2 a = row.points[i - 1], b = row.points[i];
            for (int k = 1; k < 20; ++k) {
                const float f = static_cast<float>(k) / 20;
                const float t = (travelled + Distance(a, b) * f) / total;
                const std::optional<Color> shown = MeshColorAt(m, a + (b - a) * f);
                ASSERT_TRUE(shown) << row.name << " is not covered at t " << t;
                const Color wanted = style.colors.Evaluate(t);
                // Beside a mitred corner the quad is a trapezoid, blended a little unevenly.
                EXPECT_NEAR(shown->a, wanted.a, 0.02f) << row.name << " at t " << t;
                EXPECT_NEAR(shown->g, wanted.g, 0.02f) << row.name << " at t " << t;
            }
            travelled += Distance(a, b);
        }
    }
}

TEST(PolylineMeshTest, KeysFallInsideSegmentsOfGivenParametersTooInEitherDirection) {
    // A trail passes ages, which may run backwards along the points.
    PolylineStyle style;
    style.colors = Gradient({{colors::White, 0}}, {{0, 0}, {1, 0.5f}, {0, 1}});
    for (const std::vector<float>& ts : {std::vector<float>{0, 1}, std::vector<float>{1, 0}}) {
        Mesh m;
        const std::vector<Vec2> pts{{0, 0}, {2, 0}};
        BuildPolylineMesh(pts, style, m, ts);
        const std::optional<Color> middle = MeshColorAt(m, {1, 0});
        ASSERT_TRUE(middle);
        EXPECT_NEAR(middle->a, 1, 1e-5f) << ts[0];
        EXPECT_NEAR(MeshColorAt(m, {0.5f, 0})->a, 0.5f, 1e-5f) << ts[0];
    }
}

TEST(PolylineMeshTest, GivenParametersReplaceTheLengthFraction) {
    PolylineStyle style;
    style.startWidth = 2;
    style.endWidth = 0;
    Mesh m;
    const std::vector<Vec2> pts{{0, 0}, {1, 0}, {2, 0}};
    const std::vector<float> ts{0, 0.75f, 1};
    BuildPolylineMesh(pts, style, m, ts);
    EXPECT_NEAR(Width(m, 1), 0.5f, 1e-6f);
}

TEST(PolylineMeshTest, RoundCapsBulgeBehindTheEndsAtHalfWidth) {
    PolylineStyle style;
    style.startWidth = 0.4f;
    style.endWidth = 0.8f;
    style.capVertices = 5;
    Mesh m;
    const std::vector<Vec2> pts{{0, 0}, {3, 4}};  // direction (0.6, 0.8)
    BuildPolylineMesh(pts, style, m);
    ASSERT_EQ(m.vertices.size(), 4u + 2 * 6);
    const Vec2 dir{0.6f, 0.8f};
    // Start cap: centre, then 5 arc vertices at radius 0.2 behind the first point.
    EXPECT_EQ(m.vertices[4].position, pts[0]);
    for (int k = 5; k < 10; ++k) {
        Vec2 off = m.vertices[k].position - pts[0];
        EXPECT_NEAR(off.Length(), 0.2f, 1e-5f);
        EXPECT_LT(Dot(off, dir), 1e-5f);
    }
    // The middle arc vertex is straight behind.
    EXPECT_NEAR(Dot(m.vertices[7].position - pts[0], dir), -0.2f, 1e-5f);
    EXPECT_EQ(m.vertices[10].position, pts[1]);
    for (int k = 11; k < 16; ++k) {
        Vec2 off = m.vertices[k].position - pts[1];
        EXPECT_NEAR(off.Length(), 0.4f, 1e-5f);
        EXPECT_GT(Dot(off, dir), -1e-5f);
    }
}

TEST(SimplifyTest, SmallCases) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
        float tolerance;
        std::vector<size_t> kept;
    } table[] = {
        {"empty", {}, 1, {}},
        {"single", {{1, 1}}, 1, {0}},
        {"pair", {{0, 0}, {1, 1}}, 1, {0, 1}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.01f, {0, 3}},
        {"bump below tolerance", {{0, 0}, {5, 0.5f}, {10, 0}}, 0.6f, {0, 2}},
        {"bump above tolerance", {{0, 0}, {5, 0.5f}, {10, 0}}, 0.4f, {0, 1, 2}},
        {"closed ring keeps its far point", {{0, 0}, {2, 0}, {2, 2}, {0, 0.01f}}, 1.5f, {0, 2, 3}},
        {"step", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}}, 0.1f, {0, 2, 3, 5}},
    };
    for (const auto& row : table)
        EXPECT_EQ(SimplifyPolylineIndices(row.points, row.tolerance), row.kept) << row.name;
}

TEST(SimplifyTest, AHandDrawnStrokeAtAHugeToleranceKeepsOnlyItsEnds) {
    std::vector<Vec2> stroke;
    for (int i = 0; i < 200; ++i) {
        float t = i * 0.05f;
        stroke.push_back({t, std::sin(t * 3) * 0.7f + 0.1f * t});
    }
    auto out = SimplifyPolyline(stroke, 150);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], stroke.front());
    EXPECT_EQ(out[1], stroke.back());
}

TEST(SimplifyTest, EveryDroppedPointLiesWithinToleranceOfTheKeptLine) {
    std::vector<Vec2> stroke;
    for (int i = 0; i < 300; ++i) {
        float t = i * 0.03f;
        stroke.push_back({std::cos(t) * (2 + t), std::sin(t * 1.3f) * 3});
    }
    const float tol = 0.25f;
    auto kept = SimplifyPolylineIndices(stroke, tol);
    ASSERT_GE(kept.size(), 3u);
    ASSERT_LT(kept.size(), stroke.size());
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
        Vec2 a = stroke[kept[k]], b = stroke[kept[k + 1]];
        for (size_t i = kept[k] + 1; i < kept[k + 1]; ++i) {
            Vec2 ab = b - a;
            float t = std::clamp(Dot(stroke[i] - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
            EXPECT_LE(Distance(stroke[i], a + ab * t), tol + 1e-5f) << i;
        }
    }
}

}  // namespace
}  // namespace brasvel
