// A material: a shader name, a blend mode, named float and colour parameters and keywords.
// Renderers keep their own copy (copy by value). The emission colour, when its keyword is on,
// is added over the drawn shape; full-screen effects read their float parameters by name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace brasvel {

enum class BlendMode : unsigned char {
    Alpha,     // src * a + dst * (1 - a)
    Additive,  // src * a + dst
    Opaque,    // src replaces dst
};

class Material {
  public:
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kRippleShader = "Ripple";
    static constexpr std::string_view kAmount = "_Amount";

    Material() = default;
    explicit Material(std::string shader, BlendMode blend = BlendMode::Alpha)
        : shader_(std::move(shader)), blend_(blend) {}

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = colors::White) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // The colour added over the shape: "_EmissionColor" while "_EMISSION" is on, else clear.
    Color Emission() const;

  private:
    std::string shader_;
    BlendMode blend_ = BlendMode::Alpha;
    // Few entries each: a linear search beats a map here.
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::string> keywords_;
};

}  // namespace brasvel
