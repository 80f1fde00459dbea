// Reads one field value of a scene file into a C++ field, by the field's type. Every reader
// returns an error text instead of throwing, so the loader can name the file, entity and field.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Refs.h"

namespace brasvel {

using Json = nlohmann::json;
using FieldError = std::optional<std::string>;

// The components of an entity, in order (for component references).
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const Entity& entity);

// What a field reader may ask of the loader: references by id, templates and asset files.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    virtual EntityRef FindEntity(std::string_view id, std::string& error) = 0;
    virtual TemplateRef LoadTemplate(std::string_view path, std::string& error) = 0;
    virtual bool CheckAsset(std::string_view path, std::string& error) = 0;
};

template <class F, class Enable = void>
struct FieldCodec;

// A JSON number as a finite float; false for anything else, a double beyond a float's range
// included (converting one is undefined behaviour, and a scene has no use for it).
inline bool ToFiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

inline FieldError ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n)
        return "expected an array of " + std::to_string(n) + " numbers";
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers";
        if (!ToFiniteFloat(j[i], out[i])) return "number out of range";
    }
    return std::nullopt;
}

template <>
struct FieldCodec<bool> {
    static FieldError Read(const Json& j, bool& out, LoadContext&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return std::nullopt;
    }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static FieldError Read(const Json& j, I& out, LoadContext&) {
        if (!j.is_number_integer()) return "expected an integer";
        // An unsigned value above the signed range would wrap into a negative one.
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<long long>::max())
            return "integer out of range";
        auto v = j.get<long long>();
        if (v < (long long)std::numeric_limits<I>::min() ||
            v > (long long)std::numeric_limits<I>::max())
            return "integer out of range";
        out = static_cast<I>(v);
        return std::nullopt;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldError Read(const Json& j, E& out, LoadContext& ctx) {
        std::underlying_type_t<E> raw{};
        if (auto err = FieldCodec<std::underlying_type_t<E>>::Read(j, raw, ctx)) return err;
        out = static_cast<E>(raw);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<float> {
    static FieldError Read(const Json& j, float& out, LoadContext&) {
        if (!j.is_number()) return "expected a number";
        if (!ToFiniteFloat(j, out)) return "number out of range";
        return std::nullopt;
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldError Read(const Json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return std::nullopt;
    }
};

template <>
struct FieldCodec<Vec2> {
    static FieldError Read(const Json& j, Vec2& out, LoadContext&) {
        return ReadFloats(j, &out.x, 2);
    }
};

template <>
struct FieldCodec<Vec3> {
    static FieldError Read(const Json& j, Vec3& out, LoadContext&) {
        if (j.is_array() && j.size() == 2) return ReadFloats(j, &out.x, 2);
        return ReadFloats(j, &out.x, 3);
    }
};

template <>
struct FieldCodec<Color> {
    static FieldError Read(const Json& j, Color& out, LoadContext&) {
        if (j.is_array() && j.size() == 3) return ReadFloats(j, &out.r, 3);
        return ReadFloats(j, &out.r, 4);
    }
};

template <>
struct FieldCodec<EntityRef> {
    static FieldError Read(const Json& j, EntityRef& out, LoadContext& ctx) {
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
};

// A component reference names its entity; the component is that entity's first of the type.
template <class C>
struct FieldCodec<Ref<C>> {
    static FieldError Read(const Json& j, Ref<C>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return std::nullopt;
        }
        EntityRef e;
        if (auto err = FieldCodec<EntityRef>::Read(j, e, ctx)) return err;
        C* c = nullptr;
        for (auto& owned : ComponentsOf(*e.Get()))
            if ((c = dynamic_cast<C*>(owned.get()))) break;
        if (!c) return "entity '" + j.get<std::string>() + "' has no component of the field's type";
        out = Ref<C>(c);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static FieldError Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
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
};

template <>
struct FieldCodec<AssetPath> {
    static FieldError Read(const Json& j, AssetPath& out, LoadContext& ctx) {
        if (!j.is_string()) return "expected an asset path";
        std::string error;
        if (!ctx.CheckAsset(j.get<std::string>(), error)) return error;
        out.path = j.get<std::string>();
        return std::nullopt;
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static FieldError Read(const Json& j, std::vector<F>& out, LoadContext& ctx) {
        if (!j.is_array()) return "expected an array";
        std::vector<F> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (auto err = FieldCodec<F>::Read(j[i], values[i], ctx))
                return "element " + std::to_string(i) + ": " + *err;
        }
        out = std::move(values);
        return std::nullopt;
    }
};

}  // namespace brasvel
