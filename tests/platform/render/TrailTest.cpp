#include <gtest/gtest.h>

#include "platform/render/Trail.h"

namespace brasvel {
namespace {

TrailSettings Settings() {
    TrailSettings s;
    s.time = 1;
    s.minVertexDistance = 0.5f;
    s.startWidth = 1;
    s.endWidth = 0;
    s.startColor = colors::Magenta;
    s.endColor = {1, 0, 1, 0};
    return s;
}

TEST(TrailTest, RecordsPointsOnlyAfterTheMinimumDistance) {
    Trail trail(Settings());
    trail.Update({0, 0}, 0.1f);
    trail.Update({0.2f, 0}, 0.1f);
    trail.Update({0.4f, 0}, 0.1f);
    EXPECT_EQ(trail.Points().size(), 1u);
    trail.Update({0.6f, 0}, 0.1f);
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_EQ(trail.Points()[1].position, (Vec2{0.6f, 0}));
    EXPECT_NEAR(trail.Points()[0].age, 0.3f, 1e-6f);
}

TEST(TrailTest, PointsExpireAfterTheTrailTime) {
    Trail trail(Settings());
    for (int i = 0; i < 10; ++i) trail.Update({i * 1.0f, 0}, 0.25f);
    // Ages 0, .25, .5, .75 survive; a point reaching 1 s is gone.
    ASSERT_EQ(trail.Points().size(), 4u);
    EXPECT_EQ(trail.Points().front().position, (Vec2{6, 0}));
    trail.Settings().emitting = false;
    for (int i = 0; i < 4; ++i) trail.Update({9, 0}, 0.25f);
    EXPECT_TRUE(trail.Points().empty());
    Mesh m;
    trail.BuildMesh(m);
    EXPECT_TRUE(m.Empty());
}

TEST(TrailTest, MeshNarrowsAndFadesFromTheHeadWithAge) {
    Trail trail(Settings());
    trail.Update({0, 0}, 0);
    trail.Update({2, 0}, 0.5f);
    trail.Update({2.2f, 0}, 0.25f);  // head, not yet recorded
    Mesh m;
    trail.BuildMesh(m);
    // Pairs: head (age 0), the point at 2 (age .25), the point at 0 (age .75).
    ASSERT_EQ(m.vertices.size(), 6u);
    auto width = [&](int pair) {
        return Distance(m.vertices[2 * pair].position, m.vertices[2 * pair + 1].position);
    };
    EXPECT_NEAR(m.vertices[0].position.x, 2.2f, 1e-6f);
    EXPECT_NEAR(width(0), 1, 1e-5f);
    EXPECT_NEAR(width(1), 0.75f, 1e-5f);
    EXPECT_NEAR(width(2), 0.25f, 1e-5f);
    EXPECT_NEAR(m.vertices[0].color.a, 1, 1e-6f);
    EXPECT_NEAR(m.vertices[4].color.a, 0.25f, 1e-6f);
    EXPECT_EQ(m.vertices[4].color.r, 1);
}

TEST(TrailTest, ClearForgetsEverything) {
    Trail trail(Settings());
    trail.Update({0, 0}, 0);
    trail.Update({3, 0}, 0.1f);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    trail.Update({5, 0}, 0.1f);
    EXPECT_EQ(trail.Points().size(), 1u);
}

}  // namespace
}  // namespace brasvel
