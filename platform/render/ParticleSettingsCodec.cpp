#include "platform/render/ParticleSettingsCodec.h"

#include <nlohmann/json.hpp>

#include "platform/io/JsonDocument.h"

namespace brasvel {

namespace {

template <class F>
FieldError Get(const Json& v, F& field, LoadContext& ctx) {
    return FieldCodec<F>::Read(v, field, ctx);
}

// An enum by its lower-case name (or its number, as every enum field reads).
template <class E, size_t N>
FieldError Named(const Json& v, E& out, const char* const (&names)[N]) {
    if (v.is_number_integer()) {
        const auto i = JsonInteger(v);  // 64 bits: 4294967296 is not 0
        if (!i || *i < 0 || *i >= static_cast<int64_t>(N)) return "out of range";
        out = static_cast<E>(*i);
        return std::nullopt;
    }
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return std::nullopt;
        }
    std::string all;
    for (size_t i = 0; i < N; ++i) all += (i ? ", " : "") + std::string(names[i]);
    return "expected one of " + all;
}

FieldError ReadSheet(const Json& v, TextureSheetSettings& t, LoadContext& ctx) {
    if (!v.is_object()) return "expected a texture sheet object";
    static constexpr const char* kAnimations[] = {"wholeSheet", "singleRow"};
    t.enabled = true;
    for (auto& [key, value] : v.items()) {
        FieldError err;
        if (key == "enabled")
            err = Get(value, t.enabled, ctx);
        else if (key == "tilesX")
            err = Get(value, t.tilesX, ctx);
        else if (key == "tilesY")
            err = Get(value, t.tilesY, ctx);
        else if (key == "animation")
            err = Named(value, t.animation, kAnimations);
        else if (key == "rowIndex")
            err = Get(value, t.rowIndex, ctx);
        else if (key == "cycles")
            err = Get(value, t.cycles, ctx);
        else
            err = "no such texture sheet setting";
        if (err) return key + ": " + *err;
    }
    return std::nullopt;
}

FieldError ReadOne(const std::string& key, const Json& v, ParticleSettings& s, LoadContext& ctx) {
    static constexpr const char* kSpaces[] = {"local", "world"};
    static constexpr const char* kScaling[] = {"hierarchy", "local", "shape"};
    static constexpr const char* kShapes[] = {"point", "circle", "cone"};
    if (key == "duration") return Get(v, s.duration, ctx);
    if (key == "looping") return Get(v, s.looping, ctx);
    if (key == "startDelay") return Get(v, s.startDelay, ctx);
    if (key == "startLifetime") return Get(v, s.startLifetime, ctx);
    if (key == "startSpeed") return Get(v, s.startSpeed, ctx);
    if (key == "startSize") return Get(v, s.startSize, ctx);
    if (key == "startRotation") return Get(v, s.startRotation, ctx);
    if (key == "rotationSpeed") return Get(v, s.rotationSpeed, ctx);
    if (key == "startColor") return Get(v, s.startColor, ctx);
    if (key == "startColorMax") return Get(v, s.startColorMax, ctx);
    if (key == "randomStartColor") return Get(v, s.randomStartColor, ctx);
    if (key == "gravityModifier") return Get(v, s.gravityModifier, ctx);
    if (key == "gravity") return Get(v, s.gravity, ctx);
    if (key == "simulationSpace") return Named(v, s.simulationSpace, kSpaces);
    if (key == "scalingMode") return Named(v, s.scalingMode, kScaling);
    if (key == "maxParticles") {
        if (auto err = Get(v, s.maxParticles, ctx)) return err;
        if (s.maxParticles < 0 || s.maxParticles > ParticleSettings::kMaxParticles)
            return "out of range 0.." + std::to_string(ParticleSettings::kMaxParticles);
        return std::nullopt;
    }
    if (key == "playOnAwake") return Get(v, s.playOnAwake, ctx);
    if (key == "seed") return Get(v, s.seed, ctx);
    if (key == "rateOverTime") return Get(v, s.rateOverTime, ctx);
    if (key == "bursts") return Get(v, s.bursts, ctx);
    if (key == "shape") return Named(v, s.shape, kShapes);
    if (key == "shapeRadius") return Get(v, s.shapeRadius, ctx);
    if (key == "radiusThickness") return Get(v, s.radiusThickness, ctx);
    if (key == "coneAngle") return Get(v, s.coneAngle, ctx);
    if (key == "colorOverLifetime") {
        s.colorOverLifetimeEnabled = true;
        return Get(v, s.colorOverLifetime, ctx);
    }
    if (key == "sizeOverLifetime") {
        s.sizeOverLifetimeEnabled = true;
        return Get(v, s.sizeOverLifetime, ctx);
    }
    if (key == "textureSheet") return ReadSheet(v, s.textureSheet, ctx);
    return "no such setting";
}

}  // namespace

FieldError FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, LoadContext&) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return std::nullopt;
    }
    float v[2];
    if (ReadFloats(j, v, 2)) return "expected a number or [min, max]";
    out = FloatRange(v[0], v[1]);
    return std::nullopt;
}

FieldError FieldCodec<Curve>::Read(const Json& j, Curve& out, LoadContext&) {
    if (!j.is_array()) return "expected an array of {\"time\", \"value\"} keys";
    std::vector<CurveKey> keys;
    for (auto& k : j) {
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() ||
            !k.contains("value") || !k["value"].is_number())
            return "expected an array of {\"time\", \"value\"} keys";
        keys.push_back({k["time"].get<float>(), k["value"].get<float>()});
    }
    out = Curve(std::move(keys));
    return std::nullopt;
}

FieldError FieldCodec<ParticleBurst>::Read(const Json& j, ParticleBurst& out, LoadContext& ctx) {
    if (!j.is_object()) return "expected a burst object";
    ParticleBurst b;
    for (auto& [key, value] : j.items()) {
        FieldError err;
        if (key == "time")
            err = FieldCodec<float>::Read(value, b.time, ctx);
        else if (key == "count")
            err = FieldCodec<int>::Read(value, b.count, ctx);
        else if (key == "cycles")
            err = FieldCodec<int>::Read(value, b.cycles, ctx);
        else if (key == "interval")
            err = FieldCodec<float>::Read(value, b.interval, ctx);
        else
            err = "no such burst setting";
        if (err) return "burst " + key + ": " + *err;
    }
    out = b;
    return std::nullopt;
}

FieldError FieldCodec<ParticleSettings>::Read(const Json& j, ParticleSettings& out,
                                              LoadContext& ctx) {
    if (!j.is_object()) return "expected a particle settings object";
    ParticleSettings s;
    for (auto& [key, value] : j.items()) {
        if (auto err = ReadOne(key, value, s, ctx)) return "particle setting " + key + ": " + *err;
    }
    out = std::move(s);
    return std::nullopt;
}

}  // namespace brasvel
