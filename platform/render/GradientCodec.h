// Reads a colour gradient set in a scene file:
// {"colorKeys": [{"color": [r, g, b], "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}],
//  "mode": "blend" | "fixed"}. Missing lists keep the gradient's defaults (white, opaque).
#pragma once

#include <string>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/scene/FieldCodec.h"

namespace brasvel {

template <>
struct FieldCodec<Gradient> {
    static FieldError Read(const Json& j, Gradient& out, LoadContext& ctx);
};

}  // namespace brasvel
