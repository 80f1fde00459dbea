#include "stage/Sway.h"

#include <cmath>

#include "platform/core/PortableMath.h"

namespace brasvel {

namespace {

// The phase in [0, 2 pi), taken in double so that hours of play lose no precision. The sine
// is the engine's own, so a swaying piece is where it is on every build.
double Phase(float speed, double t) {
    return std::fmod(double(speed) * t, 2.0 * 3.14159265358979323846);
}

}  // namespace

float SwayOffset(float amplitude, float speed, double t) {
    if (speed == 0 || !std::isfinite(speed)) return 0;
    return float(double(amplitude) / speed * (1.0 - PortableCos(Phase(speed, t))));
}

float RockOffset(float amplitude, float speed, double t) {
    if (speed == 0 || !std::isfinite(speed)) return 0;
    return float(double(amplitude) / speed * PortableSin(Phase(speed, t)));
}

float SwayTrack::Next(float current, float offset) {
    if (!started_) {
        base_ = current;
        started_ = true;
    } else if (current != written_) {
        base_ += current - written_;
    }
    written_ = base_ + offset;
    return written_;
}

}  // namespace brasvel
