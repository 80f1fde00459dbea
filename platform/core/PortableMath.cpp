#include "platform/core/PortableMath.h"

#include <cmath>
#include <limits>

namespace brasvel {

namespace {

// pi / 2 in three parts, each with its low bits zero, so k * part is exact for the k that an
// angle of the game can have (|k| < 2^20) and the reduced angle keeps its precision.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPi = 3.14159265358979323846;

// Taylor series on [-pi/4, pi/4]; the first term left out is below 1e-19.
double SinNear(double r) {
    const double z = r * r;
    double p = -1.0 / 355687428096000.0;  // -1/17!
    p = p * z + 1.0 / 1307674368000.0;    // 1/15!
    p = p * z - 1.0 / 6227020800.0;       // -1/13!
    p = p * z + 1.0 / 39916800.0;         // 1/11!
    p = p * z - 1.0 / 362880.0;           // -1/9!
    p = p * z + 1.0 / 5040.0;             // 1/7!
    p = p * z - 1.0 / 120.0;              // -1/5!
    p = p * z + 1.0 / 6.0;                // 1/3!
    return r - r * z * p;
}

double CosNear(double r) {
    const double z = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * z - 1.0 / 20922789888000.0;   // -1/16!
    p = p * z + 1.0 / 87178291200.0;      // 1/14!
    p = p * z - 1.0 / 479001600.0;        // -1/12!
    p = p * z + 1.0 / 3628800.0;          // 1/10!
    p = p * z - 1.0 / 40320.0;            // -1/8!
    p = p * z + 1.0 / 720.0;              // 1/6!
    p = p * z - 1.0 / 24.0;               // -1/4!
    p = p * z + 1.0 / 2.0;                // 1/2!
    return 1.0 - z * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more for huge x, where precision is gone anyway);
// returns k mod 4.
int Reduce(double x, double& r) {
    const double k = std::nearbyint(x * kTwoOverPi);
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double quarter = std::fmod(k, 4.0);  // exact
    return int(quarter < 0 ? quarter + 4 : quarter);
}

// atan on [0, 1]: two half-angle steps bring t under tan(pi/16), where the series is short.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    double p = 0;
    for (int n = 25; n >= 3; n -= 2) p = p * z + ((n / 2) % 2 ? -1.0 : 1.0) / n;
    return 4.0 * (t + t * z * p);
}

}  // namespace

void PortableSinCos(double x, double& sine, double& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double r = 0;
    const int quarter = Reduce(x, r);
    const double s = SinNear(r), c = CosNear(r);
    switch (quarter) {
        case 0:
            sine = s, cosine = c;
            break;
        case 1:
            sine = c, cosine = -s;
            break;
        case 2:
            sine = -s, cosine = -c;
            break;
        default:
            sine = -c, cosine = s;
            break;
    }
}

double PortableSin(double x) {
    double s = 0, c = 0;
    PortableSinCos(x, s, c);
    return s;
}

double PortableCos(double x) {
    double s = 0, c = 0;
    PortableSinCos(x, s, c);
    return c;
}

double PortableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = 0;
    if (ay == 0 && ax == 0) {
        a = 0;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        a = kPi / 4;
    } else if (ay <= ax) {
        a = std::isinf(ax) ? 0 : AtanUnit(ay / ax);
    } else {
        a = kPi / 2 - (std::isinf(ay) ? 0 : AtanUnit(ax / ay));
    }
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

}  // namespace brasvel
