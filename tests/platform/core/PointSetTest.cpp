// The stroke's duplicate check must answer as the hash set it replaced: equal by == (0 and -0
// alike, NaN never found), through growth and after a clear.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include "platform/core/PointSet.h"

namespace brasvel {
namespace {

TEST(PointSetTest, AnswersAsAnUnorderedSetWouldThroughGrowthAndClears) {
    std::mt19937 rng(7);
    // Few distinct values so that repeats are common; pixel-like and fractional coordinates,
    // signed zeros and NaN among them.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            3.25f,
                            1e-3f,
                            -7.75f,
                            1e6f,
                            17.0f,
                            std::numeric_limits<float>::quiet_NaN()};
    std::uniform_int_distribution<int> pick(0, std::size(values) - 1), grid(0, 60);
    PointSet ours;
    std::unordered_set<Vec2, Vec2Hash> reference;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const Vec2 p = i % 3 == 0 ? Vec2{values[pick(rng)], values[pick(rng)]}
                                      : Vec2{float(grid(rng)) * 0.25f, float(grid(rng)) - 30.0f};
            ASSERT_EQ(ours.Insert(p), reference.insert(p).second)
                << "round " << round << " point " << p.x << "," << p.y;
        }
        ours.Clear();
        reference.clear();
        EXPECT_EQ(ours.Size(), 0u);
    }
}

TEST(PointSetTest, SignedZerosAreOnePointAndNaNIsNeverFound) {
    PointSet set;
    EXPECT_TRUE(set.Insert({-0.0f, 2}));
    EXPECT_FALSE(set.Insert({0.0f, 2}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(set.Insert({nan, 1}));
    EXPECT_TRUE(set.Insert({nan, 1}));
    EXPECT_EQ(set.Size(), 1u);
}

}  // namespace
}  // namespace brasvel
