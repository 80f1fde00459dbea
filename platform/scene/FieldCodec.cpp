#include "platform/scene/FieldCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace brasvel {

bool ToFiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

FieldError ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n)
        return "expected an array of " + std::to_string(n) + " numbers";
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers";
        if (!ToFiniteFloat(j[i], out[i])) return "number out of range";
    }
    return std::nullopt;
}

FieldError ReadInteger(const Json& j, long long low, long long high, long long& out) {
    if (!j.is_number_integer()) return "expected an integer";
    // An unsigned value above the signed range would wrap into a negative one.
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<long long>::max())
        return "integer out of range";
    auto v = j.get<long long>();
    if (v < low || v > high) return "integer out of range";
    out = v;
    return std::nullopt;
}

bool IsJsonNull(const Json& j) {
    return j.is_null();
}

std::optional<size_t> JsonArraySize(const Json& j) {
    if (!j.is_array()) return std::nullopt;
    return j.size();
}

const Json& JsonElement(const Json& j, size_t i) {
    return j[i];
}

std::string JsonText(const Json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

FieldError FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return std::nullopt;
}

FieldError FieldCodec<float>::Read(const Json& j, float& out, LoadContext&) {
    if (!j.is_number()) return "expected a number";
    if (!ToFiniteFloat(j, out)) return "number out of range";
    return std::nullopt;
}

FieldError FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return std::nullopt;
}

FieldError FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext&) {
    return ReadFloats(j, &out.x, 2);
}

FieldError FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext&) {
    if (j.is_array() && j.size() == 2) return ReadFloats(j, &out.x, 2);
    return ReadFloats(j, &out.x, 3);
}

FieldError FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext&) {
    if (j.is_array() && j.size() == 3) return ReadFloats(j, &out.r, 3);
    return ReadFloats(j, &out.r, 4);
}

FieldError FieldCodec<EntityRef>::Read(const Json& j, EntityRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return std::nullopt;
    }
    if (!j.is_string()) return "expected an entity id";
    std::string error;
    out = ctx.FindEntity(j.get<std::string>(), error);
    if (!out) return error;
    return std::nullopt;
}

FieldError FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return std::nullopt;
    }
    if (!j.is_string()) return "expected a template path";
    std::string error;
    out = ctx.LoadTemplate(j.get<std::string>(), error);
    if (!out) return error;
    return std::nullopt;
}

FieldError FieldCodec<AssetPath>::Read(const Json& j, AssetPath& out, LoadContext& ctx) {
    if (!j.is_string()) return "expected an asset path";
    std::string error;
    if (!ctx.CheckAsset(j.get<std::string>(), error)) return error;
    out.path = j.get<std::string>();
    return std::nullopt;
}

}  // namespace brasvel
