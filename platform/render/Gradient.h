// A colour gradient over 0..1 made of colour keys and alpha keys, each with its own time,
// evaluated the way authoring tools show it: keys sorted by time, values held flat before
// the first and after the last key, blended linearly (or stepped) in between.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace brasvel {

struct GradientColorKey {
    Color color;  // r, g, b used; alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
  public:
    Gradient() = default;  // opaque white
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    static Gradient Constant(Color c);
    static Gradient TwoColor(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetMode(GradientMode mode) { mode_ = mode; }
    GradientMode Mode() const { return mode_; }
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    // t is clamped to 0..1. Without colour keys the colour is white; without alpha keys, 1.
    Color Evaluate(float t) const;
    // The distinct times of all colour and alpha keys, ascending: where the blend may bend.
    std::vector<float> KeyTimes() const;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace brasvel
