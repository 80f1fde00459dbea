#include <gtest/gtest.h>

#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"

namespace brasvel {
namespace {

// The ink line's gradient: cyan throughout, transparent at both ends, opaque in the middle.
Gradient FadedCyan() {
    return Gradient({{colors::Cyan, 0}, {colors::Cyan, 0.5f}, {colors::Cyan, 1}},
                    {{0, 0}, {1, 0.5f}, {0, 1}});
}

TEST(GradientTest, EvaluatesAlphaKeysLinearlyBetweenNeighbours) {
    const Gradient g = FadedCyan();
    const struct {
        float t, alpha;
    } table[] = {{-1, 0},       {0, 0},       {0.1f, 0.2f}, {0.25f, 0.5f}, {0.5f, 1},
                 {0.75f, 0.5f}, {0.9f, 0.2f}, {1, 0},       {2, 0}};
    for (const auto& row : table) {
        Color c = g.Evaluate(row.t);
        EXPECT_NEAR(c.a, row.alpha, 1e-6f) << "t=" << row.t;
        EXPECT_EQ(c.r, 0) << "t=" << row.t;
        EXPECT_EQ(c.g, 1) << "t=" << row.t;
        EXPECT_EQ(c.b, 1) << "t=" << row.t;
    }
}

TEST(GradientTest, HoldsEndValuesOutsideKeysAndSortsKeysGivenOutOfOrder) {
    // Keys at 0.8 and 0.2, given in that order.
    const Gradient g({{colors::Blue, 0.8f}, {colors::Red, 0.2f}}, {{0.2f, 0.8f}, {1.0f, 0.2f}});
    const struct {
        float t;
        Color expected;
    } table[] = {{0, {1, 0, 0, 1}},
                 {0.2f, {1, 0, 0, 1}},
                 {0.5f, {0.5f, 0, 0.5f, 0.6f}},
                 {0.8f, {0, 0, 1, 0.2f}},
                 {1, {0, 0, 1, 0.2f}}};
    for (const auto& row : table) {
        Color c = g.Evaluate(row.t);
        EXPECT_NEAR(c.r, row.expected.r, 1e-6f) << "t=" << row.t;
        EXPECT_NEAR(c.b, row.expected.b, 1e-6f) << "t=" << row.t;
        EXPECT_NEAR(c.a, row.expected.a, 1e-6f) << "t=" << row.t;
    }
}

TEST(GradientTest, FixedModeStepsAtEachKeyAndEmptyKeysAreOpaqueWhite) {
    Gradient g({{colors::Red, 0.25f}, {colors::Green, 0.75f}}, {{1, 0}}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.25f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.26f), (Color{0, 1, 0, 1}));  // the next key's colour already
    EXPECT_EQ(g.Evaluate(0.75f), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.3f), colors::White);
}

TEST(CurveTest, InterpolatesLinearlyAndHoldsEnds) {
    Curve c({{0.5f, 2}, {0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 1);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.4f), 1);
}

}  // namespace
}  // namespace brasvel
