// Reads a particle effect's settings set in a scene file: one object whose keys are the names
// of ParticleSettings' members, e.g.
// {"duration": 1, "looping": false, "startLifetime": [0.5, 1], "startColor": [1, 0, 1, 1],
//  "simulationSpace": "world", "shape": "cone", "rateOverTime": 0,
//  "bursts": [{"time": 0, "count": 30}], "colorOverLifetime": {<gradient>},
//  "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
//  "textureSheet": {"tilesX": 4, "tilesY": 4}}.
// A range is a number or [min, max]; setting an over-lifetime module or a sheet switches it on.
#pragma once

#include <string>
#include <vector>

#include "platform/render/GradientCodec.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FieldCodec.h"

namespace brasvel {

template <>
struct FieldCodec<FloatRange> {
    static FieldError Read(const Json& j, FloatRange& out, LoadContext&);
};

template <>
struct FieldCodec<Curve> {
    static FieldError Read(const Json& j, Curve& out, LoadContext&);
};

template <>
struct FieldCodec<ParticleBurst> {
    static FieldError Read(const Json& j, ParticleBurst& out, LoadContext& ctx);
};

template <>
struct FieldCodec<ParticleSettings> {
    static FieldError Read(const Json& j, ParticleSettings& out, LoadContext& ctx);
};

}  // namespace brasvel
