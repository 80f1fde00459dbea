// Reads a material set inline in a scene file:
// {"shader": "Sprite", "blend": "alpha" | "additive" | "opaque",
//  "colors": {"_EmissionColor": [r, g, b, a]}, "floats": {"_Amount": 0}, "keywords": ["_EMISSION"]}
#pragma once

#include "platform/render/Material.h"
#include "platform/scene/FieldCodec.h"

namespace brasvel {

template <>
struct FieldCodec<Material> {
    static FieldError Read(const Json& j, Material& out, LoadContext& ctx);
};

}  // namespace brasvel
