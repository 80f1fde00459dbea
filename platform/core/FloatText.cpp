#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace brasvel {

namespace {

constexpr int kDigits = 6;
constexpr uint64_t kPow10[] = {1,       10,       100,       1000,       10000,       100000,
                               1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000};
constexpr double kDecades[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};

char* Fallback(char* first, char* last, float value) {
    const std::to_chars_result r =
        std::to_chars(first, last, value, std::chars_format::general, kDigits);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

}  // namespace

char* WriteFloatText(char* first, char* last, float value) {
    // Fixed notation covers the numbers whose six-digit rounding lies in [1e-4, 1e6); the others
    // (scientific notation, zero, subnormals, infinities, NaN) are rare here and go the general
    // way.
    if (last - first < 16) return Fallback(first, last, value);
    uint32_t bits;  // memcpy, not std::bit_cast: the browser build's library lacks it
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    // value = ±m * 2^-shift, exactly.
    const uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int shift = 150 - biased;
    // Below 2^-16 (under 1e-4) or from 2^23 (over 1e6) the number is printed in scientific form.
    if (biased == 0 || shift < 1 || shift > 40) return Fallback(first, last, value);
    const double magnitude = std::fabs(static_cast<double>(value));
    int decade = 5;  // the power of ten at or below the number
    while (decade >= -4 && magnitude < kDecades[decade + 4]) --decade;
    if (decade < -4) return Fallback(first, last, value);

    // The six significant digits, rounded half to even from the exact binary value, as printf
    // rounds: m * 10^(5 - decade) stays below 2^54, so the division by 2^shift is exact in
    // integers.
    const uint64_t scaled = m * kPow10[kDigits - 1 - decade];
    uint64_t digits = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1);
    const uint64_t half = uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1))) ++digits;
    if (digits == kPow10[kDigits]) {  // rounded up into the next decade
        digits = kPow10[kDigits - 1];
        ++decade;
    }
    if (decade >= kDigits || digits < kPow10[kDigits - 1] || digits >= kPow10[kDigits])
        return Fallback(first, last, value);

    char d[kDigits];
    auto n = static_cast<uint32_t>(digits);  // six digits: 32-bit division is the cheaper
    for (int i = kDigits - 1; i >= 0; --i) {
        d[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    int used = kDigits;  // significant digits left once trailing zeros are dropped
    while (used > 1 && d[used - 1] == '0') --used;

    char* out = first;
    if (bits >> 31) *out++ = '-';
    if (decade >= 0) {
        for (int i = 0; i <= decade; ++i) *out++ = d[i];
        if (used > decade + 1) {
            *out++ = '.';
            for (int i = decade + 1; i < used; ++i) *out++ = d[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = decade + 1; i < 0; ++i) *out++ = '0';
        for (int i = 0; i < used; ++i) *out++ = d[i];
    }
    return out;
}

}  // namespace brasvel
