// Per-class reflection: the public fields a scene file may set, the operations a button or a
// delayed call may invoke by name, and the routines a task may be started by name.
// Each class fills its table in `static void Describe(ClassTable<T>& t)`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>

#include "platform/core/NameOf.h"
#include "platform/core/Task.h"
#include "platform/scene/Entity.h"
#include "platform/scene/FieldCodec.h"

namespace brasvel {

class Component;

// The argument a UI control stores for the operation it calls: none, an integer or a string.
using MethodArg = std::variant<std::monostate, int, std::string>;
enum class ArgKind { None, Int, String };

struct TypeInfo {
    using FieldSetter =
        std::function<std::optional<std::string>(Component&, const Json&, LoadContext&)>;
    struct Method {
        ArgKind arg = ArgKind::None;
        std::function<void(Component&, const MethodArg&)> call;
    };

    std::string name;
    std::function<std::unique_ptr<Component>(Entity&)> create;  // for that entity
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, std::function<Task(Component&)>, std::less<>> routines;
};

template <class T>
class ClassTable {
  public:
    explicit ClassTable(TypeInfo& info) : info_(info) {}

    template <class F>
    ClassTable& Field(std::string_view name, F T::*member) {
        info_.fields[std::string(name)] = [member](Component& c, const Json& j,
                                                   LoadContext& ctx) -> std::optional<std::string> {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    ClassTable& Method(std::string_view name, void (T::*fn)()) {
        info_.methods[std::string(name)] = {
            ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    ClassTable& Method(std::string_view name, void (T::*fn)(int)) {
        info_.methods[std::string(name)] = {ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                                                (static_cast<T&>(c).*fn)(std::get<int>(a));
                                            }};
        return *this;
    }
    ClassTable& Method(std::string_view name, void (T::*fn)(const std::string&)) {
        info_.methods[std::string(name)] = {ArgKind::String,
                                            [fn](Component& c, const MethodArg& a) {
                                                (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                            }};
        return *this;
    }
    ClassTable& Routine(std::string_view name, Task (T::*fn)()) {
        info_.routines[std::string(name)] = [fn](Component& c) {
            return (static_cast<T&>(c).*fn)();
        };
        return *this;
    }

    // The same, named as the member is in the source: t.Field<&DrawLine::MaxInk>(). The named
    // forms are for a scene name that differs from the member's.
    template <auto member>
    ClassTable& Field() {
        return Field(MemberNameOf<member>(), member);
    }
    template <auto fn>
    ClassTable& Method() {
        return Method(MemberNameOf<fn>(), fn);
    }
    template <auto fn>
    ClassTable& Routine() {
        return Routine(MemberNameOf<fn>(), fn);
    }

  private:
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(ClassTable<T>& t) {
    T::Describe(t);
};

// Every component and behaviour class the scene files may name.
class TypeRegistry {
  public:
    // Named as the class is in the source ("DrawLine" for DrawLine).
    template <class T>
    TypeInfo& Register() {
        return Register<T>(std::string(NameOf<T>()));
    }
    template <class T>
    TypeInfo& Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->create = [](Entity& e) { return e.NewComponent<T>(); };
        if constexpr (Describable<T>) {
            ClassTable<T> table(*info);
            T::Describe(table);
        }
        TypeInfo& ref = *info;
        byType_[std::type_index(typeid(T))] = &ref;
        byName_[ref.name] = std::move(info);
        ++generation_;
        return ref;
    }
    // Changes with every registration: what was looked up before may have been replaced.
    uint64_t Generation() const { return generation_; }

    const TypeInfo* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second.get();
    }
    const TypeInfo* Find(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second;
    }

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    uint64_t generation_ = 0;
};

}  // namespace brasvel
