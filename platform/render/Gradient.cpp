#include "platform/render/Gradient.h"

#include <algorithm>

namespace brasvel {

namespace {

// Shared key walk for colour and alpha keys: returns the two keys around t and the blend
// factor between them (0 when t lies outside the keys or the mode is Fixed).
template <class Key>
void FindSpan(const std::vector<Key>& keys, float t, GradientMode mode, const Key*& lo,
              const Key*& hi, float& f) {
    f = 0;
    if (t <= keys.front().time) {
        lo = hi = &keys.front();
        return;
    }
    if (t >= keys.back().time) {
        lo = hi = &keys.back();
        return;
    }
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    lo = &keys[i - 1];
    hi = &keys[i];
    if (mode == GradientMode::Fixed) {
        // A stepped gradient shows each key's value up to and including that key's time.
        lo = hi;
        return;
    }
    float span = hi->time - lo->time;
    f = span > 0 ? (t - lo->time) / span : 1.0f;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Constant(Color c) {
    return Gradient({{c, 0}}, {{c.a, 0}});
}

Gradient Gradient::TwoColor(Color start, Color end) {
    return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    for (auto& k : colorKeys_) k.time = Clamp01(k.time);
    for (auto& k : alphaKeys_) k.time = Clamp01(k.time);
    // Stable, so keys given at the same time keep their order.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color out = colors::White;
    if (!colorKeys_.empty()) {
        const GradientColorKey *lo, *hi;
        float f;
        FindSpan(colorKeys_, t, mode_, lo, hi, f);
        out.r = Lerp(lo->color.r, hi->color.r, f);
        out.g = Lerp(lo->color.g, hi->color.g, f);
        out.b = Lerp(lo->color.b, hi->color.b, f);
    }
    if (!alphaKeys_.empty()) {
        const GradientAlphaKey *lo, *hi;
        float f;
        FindSpan(alphaKeys_, t, mode_, lo, hi, f);
        out.a = Lerp(lo->alpha, hi->alpha, f);
    }
    return out;
}

std::vector<float> Gradient::KeyTimes() const {
    std::vector<float> times;
    times.reserve(colorKeys_.size() + alphaKeys_.size());
    for (const auto& k : colorKeys_) times.push_back(k.time);
    for (const auto& k : alphaKeys_) times.push_back(k.time);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

}  // namespace brasvel
