// A piecewise-linear curve over 0..1 (time, value keys), used for size over lifetime and
// similar multipliers. Flat before the first and after the last key; 1 without keys.
#pragma once

#include <vector>

namespace brasvel {

struct CurveKey {
    float time = 0;
    float value = 1;
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Constant(float value) { return Curve({{0, value}}); }
    static Curve Linear(float start, float end) { return Curve({{0, start}, {1, end}}); }

    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace brasvel
