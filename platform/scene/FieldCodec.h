// Reads one field value of a scene file into a C++ field, by the field's type. Every reader
// returns an error text instead of throwing, so the loader can name the file, entity and field.
// Only the JSON library's forward declarations are seen here: the readers are compiled once in
// FieldCodec.cpp (and the other codecs' .cpp files), so a behaviour's header never parses it.
#pragma once

#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"

namespace brasvel {

using Json = nlohmann::json;
using FieldError = std::optional<std::string>;

// The components of an entity, in order (for component references).
const ComponentList& ComponentsOf(const Entity& entity);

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

// Small readers the templates below are built from (FieldCodec.cpp).
FieldError ReadFloats(const Json& j, float* out, size_t n);
FieldError ReadInteger(const Json& j, long long low, long long high, long long& out);
// A JSON number as a finite float; false for anything else, a double beyond a float's range
// included (converting one is undefined behaviour, and a scene has no use for it).
bool ToFiniteFloat(const Json& j, float& out);
bool IsJsonNull(const Json& j);
std::optional<size_t> JsonArraySize(const Json& j);
const Json& JsonElement(const Json& j, size_t i);
std::string JsonText(const Json& j);  // a string's value, or the value printed

#define BRASVEL_FIELD_CODEC(T)                                       \
    template <>                                                      \
    struct FieldCodec<T> {                                           \
        static FieldError Read(const Json& j, T& out, LoadContext&); \
    }

BRASVEL_FIELD_CODEC(bool);
BRASVEL_FIELD_CODEC(float);
BRASVEL_FIELD_CODEC(std::string);
BRASVEL_FIELD_CODEC(Vec2);
BRASVEL_FIELD_CODEC(Vec3);
BRASVEL_FIELD_CODEC(Color);
BRASVEL_FIELD_CODEC(EntityRef);
BRASVEL_FIELD_CODEC(TemplateRef);
BRASVEL_FIELD_CODEC(AssetPath);

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static FieldError Read(const Json& j, I& out, LoadContext&) {
        long long v = 0;
        if (auto err = ReadInteger(j, (long long)std::numeric_limits<I>::min(),
                                   (long long)std::numeric_limits<I>::max(), v))
            return err;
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

// A component reference names its entity; the component is that entity's first of the type.
template <class C>
struct FieldCodec<Ref<C>> {
    static FieldError Read(const Json& j, Ref<C>& out, LoadContext& ctx) {
        if (IsJsonNull(j)) {
            out = {};
            return std::nullopt;
        }
        EntityRef e;
        if (auto err = FieldCodec<EntityRef>::Read(j, e, ctx)) return err;
        C* c = nullptr;
        for (auto& owned : ComponentsOf(*e.Get()))
            if ((c = dynamic_cast<C*>(owned.get()))) break;
        if (!c) return "entity '" + JsonText(j) + "' has no component of the field's type";
        out = Ref<C>(c);
        return std::nullopt;
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static FieldError Read(const Json& j, std::vector<F>& out, LoadContext& ctx) {
        const std::optional<size_t> n = JsonArraySize(j);
        if (!n) return "expected an array";
        std::vector<F> values(*n);
        for (size_t i = 0; i < *n; ++i) {
            if (auto err = FieldCodec<F>::Read(JsonElement(j, i), values[i], ctx))
                return "element " + std::to_string(i) + ": " + *err;
        }
        out = std::move(values);
        return std::nullopt;
    }
};

}  // namespace brasvel
