#include "platform/render/MaterialCodec.h"

#include <nlohmann/json.hpp>

namespace brasvel {

FieldError FieldCodec<Material>::Read(const Json& j, Material& out, LoadContext& ctx) {
    if (!j.is_object()) return "expected a material object";
    Material m;
    for (auto& [key, value] : j.items()) {
        if (key == "shader") {
            if (!value.is_string()) return "material shader: expected a string";
            m.SetShader(value.get<std::string>());
        } else if (key == "blend") {
            const std::string b = value.is_string() ? value.get<std::string>() : "";
            if (b == "alpha")
                m.SetBlend(BlendMode::Alpha);
            else if (b == "additive")
                m.SetBlend(BlendMode::Additive);
            else if (b == "opaque")
                m.SetBlend(BlendMode::Opaque);
            else
                return "material blend: expected alpha, additive or opaque";
        } else if (key == "colors" && value.is_object()) {
            for (auto& [name, c] : value.items()) {
                Color color;
                if (auto err = FieldCodec<Color>::Read(c, color, ctx))
                    return "material colour " + name + ": " + *err;
                m.SetColor(name, color);
            }
        } else if (key == "floats" && value.is_object()) {
            for (auto& [name, f] : value.items()) {
                if (!f.is_number()) return "material float " + name + ": expected a number";
                m.SetFloat(name, f.get<float>());
            }
        } else if (key == "keywords" && value.is_array()) {
            for (auto& k : value) {
                if (!k.is_string()) return "material keywords: expected strings";
                m.EnableKeyword(k.get<std::string>());
            }
        } else {
            return "material has no setting \"" + key + "\"";
        }
    }
    out = std::move(m);
    return std::nullopt;
}

}  // namespace brasvel
