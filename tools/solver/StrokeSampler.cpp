#include "tools/solver/StrokeSampler.h"

#include <algorithm>

namespace brasvel::solver {

float InkOf(const Stroke& stroke) {
    float length = 0;
    for (size_t i = 1; i < stroke.size(); ++i) length += Distance(stroke[i - 1], stroke[i]);
    return length * CameraMapping::kReferencePixelsPerUnit;
}

StrokeSampler::StrokeSampler(const LevelLayout& layout, uint32_t seed)
    : layout_(layout), rng_(seed) {
    // Keep a margin under the level's ink so the last piece is never cut.
    maxLength_ =
        layout.maxInk > 0 ? 0.9f * layout.maxInk / CameraMapping::kReferencePixelsPerUnit : 8.0f;
}

Stroke StrokeSampler::Clamp(Stroke s) const {
    for (Vec2& p : s) {
        p.x = std::clamp(p.x, layout_.viewMin.x + 0.1f, layout_.viewMax.x - 0.1f);
        p.y = std::clamp(p.y, layout_.viewMin.y + 0.1f, layout_.viewMax.y - 0.1f);
    }
    const float ink = InkOf(s) / CameraMapping::kReferencePixelsPerUnit;
    if (ink > maxLength_) {
        const float k = maxLength_ / ink;
        for (size_t i = 1; i < s.size(); ++i) s[i] = s[0] + (s[i] - s[0]) * k;
    }
    return s;
}

Stroke StrokeSampler::Sample() {
    Vec2 start;
    if (Uniform(0, 1) < 0.75f) {
        // Under the character is where it falls to: above it where it falls up.
        const float under = layout_.fallsUp ? -1.0f : 1.0f;
        start = layout_.character + Vec2{Uniform(-2.5f, 2.5f), under * Uniform(-3.0f, -0.5f)};
    } else {
        start = {Uniform(layout_.viewMin.x, layout_.viewMax.x),
                 Uniform(layout_.viewMin.y, layout_.viewMax.y)};
    }
    float angle = Uniform(-55, 55) + (Uniform(0, 1) < 0.5f ? 180.0f : 0.0f);
    const float length = Uniform(0.8f, std::min(maxLength_, 7.0f));
    const Vec2 dir = Rotate({1, 0}, angle);
    const Vec2 end = start + dir * length;
    Stroke s{start};
    if (Uniform(0, 1) < 0.5f) {
        const Vec2 normal{-dir.y, dir.x};
        s.push_back((start + end) * 0.5f + normal * Uniform(-0.8f, 0.8f));
    }
    s.push_back(end);
    return Clamp(s);
}

Stroke StrokeSampler::Perturb(const Stroke& s, float sigma) {
    std::normal_distribution<float> n(0, sigma);
    Stroke out = s;
    const Vec2 whole{n(rng_) * 0.5f, n(rng_) * 0.5f};
    for (Vec2& p : out) p += whole + Vec2{n(rng_), n(rng_)};
    return Clamp(out);
}

}  // namespace brasvel::solver
