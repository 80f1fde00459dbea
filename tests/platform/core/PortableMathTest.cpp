#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/PortableMath.h"

namespace brasvel {
namespace {

TEST(PortableMathTest, SineAndCosineAreAccurateOverTheAnglesAGameMeets) {
    // Angles of rocking planks and of a ball that has rolled for minutes.
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.0025137;
        ASSERT_NEAR(PortableSin(x), std::sin(x), 4e-16) << x;
        ASSERT_NEAR(PortableCos(x), std::cos(x), 4e-16) << x;
    }
    EXPECT_EQ(PortableSin(0.0), 0.0);
    EXPECT_EQ(PortableCos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(PortableSin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(PortableCos(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PortableMathTest, ArcTangentKeepsQuadrantsSignedZerosAndInfinities) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double y, x;
    } cases[] = {{1, 1},       {1, -1},   {-1, -1},   {-1, 1},      {3, 0.5},  {0.5, -3},
                 {1e-30, 1},   {0.0, -1}, {-0.0, -1}, {0.0, 0},     {-0.0, 0}, {0.0, -0.0},
                 {-0.0, -0.0}, {inf, 1},  {1, -inf},  {-inf, -inf}, {2, inf}};
    for (const auto& c : cases) {
        const double want = std::atan2(c.y, c.x), got = PortableAtan2(c.y, c.x);
        EXPECT_NEAR(got, want, 4e-16) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << c.y << ", " << c.x;
    }
    for (int i = 0; i < 20000; ++i) {
        const double a = i * 0.000314159 - 3.14159, y = std::sin(a) * 7.5, x = std::cos(a) * 7.5;
        ASSERT_NEAR(PortableAtan2(y, x), std::atan2(y, x), 8e-16) << a;
    }
    EXPECT_TRUE(std::isnan(PortableAtan2(std::nan(""), 1)));
}

// The program's sinf is the engine's: Box2D's library, which calls it every step, gets the
// same bits on every build. Called through a pointer so the compiler cannot fold it.
TEST(PortableMathTest, TheProgramsFloatFunctionsAreTheEngines) {
    float (*volatile sine)(float) = &sinf;
    float (*volatile cosine)(float) = &cosf;
    float (*volatile arc)(float, float) = &atan2f;
    void (*volatile both)(float, float*, float*) = &sincosf;
    for (float x = -40.0f; x < 40.0f; x += 0.0173f) {
        ASSERT_EQ(sine(x), float(PortableSin(x))) << x;
        ASSERT_EQ(cosine(x), float(PortableCos(x))) << x;
        ASSERT_EQ(arc(x, 1.5f), float(PortableAtan2(x, 1.5f))) << x;
        float s = 0, c = 0;
        both(x, &s, &c);
        ASSERT_EQ(s, float(PortableSin(x)));
        ASSERT_EQ(c, float(PortableCos(x)));
    }
}

}  // namespace
}  // namespace brasvel
