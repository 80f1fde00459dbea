#include "platform/render/GradientCodec.h"

#include <nlohmann/json.hpp>

namespace brasvel {

namespace {

FieldError ReadKey(const std::string& list, const Json& k, std::vector<GradientColorKey>& colorKeys,
                   std::vector<GradientAlphaKey>& alphaKeys, LoadContext& ctx) {
    if (!k.is_object()) return "expected key objects";
    const Json* time = k.contains("time") ? &k["time"] : nullptr;
    if (!time || !time->is_number()) return "each key needs a number \"time\"";
    if (list == "colorKeys") {
        GradientColorKey key;
        key.time = time->get<float>();
        if (!k.contains("color")) return "each colour key needs a \"color\"";
        if (auto err = FieldCodec<Color>::Read(k["color"], key.color, ctx)) return err;
        colorKeys.push_back(key);
    } else {
        GradientAlphaKey key;
        key.time = time->get<float>();
        if (!k.contains("alpha") || !k["alpha"].is_number())
            return "each alpha key needs a number \"alpha\"";
        key.alpha = k["alpha"].get<float>();
        alphaKeys.push_back(key);
    }
    return std::nullopt;
}

}  // namespace

FieldError FieldCodec<Gradient>::Read(const Json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_object()) return "expected a gradient object";
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
    for (auto& [key, value] : j.items()) {
        if (key == "colorKeys" || key == "alphaKeys") {
            if (!value.is_array()) return "gradient " + key + ": expected an array";
            for (auto& k : value) {
                if (auto err = ReadKey(key, k, colorKeys, alphaKeys, ctx))
                    return "gradient " + key + ": " + *err;
            }
        } else if (key == "mode") {
            const std::string m = value.is_string() ? value.get<std::string>() : "";
            if (m == "blend")
                mode = GradientMode::Blend;
            else if (m == "fixed")
                mode = GradientMode::Fixed;
            else
                return "gradient mode: expected blend or fixed";
        } else {
            return "gradient has no setting \"" + key + "\"";
        }
    }
    out = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
    return std::nullopt;
}

}  // namespace brasvel
