// The log's float text must be exactly what the general conversion with six digits writes
// (which is what a stream prints): the rounding ties, the decade borders where fixed notation
// turns scientific, signs and the special values, and a sweep over every binade in between.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/FloatText.h"

namespace brasvel {
namespace {

std::string Ours(float v) {
    char text[64];
    char* end = WriteFloatText(text, text + sizeof text, v);
    return end ? std::string(text, end) : "<none>";
}

std::string Reference(float v) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
    return std::string(text, r.ptr);
}

TEST(FloatTextTest, WritesWhatAStreamPrints) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, "12.5"},
        {1.0f, "1"},
        {-3.25f, "-3.25"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100000.5f, "100000"},  // a tie goes to the even digit
        {100001.5f, "100002"},
        {999999.0f, "999999"},
        {999999.5f, "1e+06"},  // rounds into scientific notation
        {1234567.0f, "1.23457e+06"},
        {0.0001f, "0.0001"},  // just under 1e-4, rounded up to it
        {0.00012345678f, "0.000123457"},
        {0.00001f, "1e-05"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.333333"},
        {99999.95f, "100000"},  // carried into the next decade
        {9.9999995f, "10"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::denorm_min(), "1.4013e-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ours(c.value), c.text) << c.text;
        EXPECT_EQ(Ours(c.value), Reference(c.value)) << c.text;
    }
    EXPECT_EQ(Ours(std::numeric_limits<float>::quiet_NaN()),
              Reference(std::numeric_limits<float>::quiet_NaN()));
}

TEST(FloatTextTest, AgreesWithTheGeneralConversionAcrossEveryBinade) {
    // Every 4099th bit pattern from 2^-30 to 2^40, both signs, plus each binade's first and last
    // few: the borders of the fixed range and of the exact-division shifts all fall in here.
    int mismatches = 0;
    auto check = [&](uint32_t bits) {
        const float v = std::bit_cast<float>(bits);
        if (Ours(v) != Reference(v) && ++mismatches <= 5)
            ADD_FAILURE() << "bits " << bits << ": " << Ours(v) << " vs " << Reference(v);
    };
    for (uint32_t exponent = 97; exponent <= 167; ++exponent) {
        const uint32_t first = exponent << 23, next = (exponent + 1) << 23;
        for (uint32_t bits = first; bits < next; bits += 4099) {
            check(bits);
            check(bits | 0x80000000u);
        }
        for (uint32_t i = 0; i < 8; ++i) {
            check(first + i);
            check(next - 1 - i);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatTextTest, RefusesATooSmallBuffer) {
    char text[4];
    EXPECT_EQ(WriteFloatText(text, text + sizeof text, 123456.0f), nullptr);
    char* end = WriteFloatText(text, text + sizeof text, 12.5f);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(text, end), "12.5");
}

}  // namespace
}  // namespace brasvel
