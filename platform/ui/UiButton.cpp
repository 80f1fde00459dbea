#include "platform/ui/UiButton.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/JsonDocument.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {

FieldError FieldCodec<UiCall>::Read(const Json& j, UiCall& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") ||
        !j.contains("operation"))
        return "a call needs \"target\", \"component\" and \"operation\"";
    if (auto err = FieldCodec<EntityRef>::Read(j["target"], out.target, ctx)) return err;
    if (!j["component"].is_string() || !j["operation"].is_string())
        return "a call's component and operation are names";
    out.component = j["component"].get<std::string>();
    out.operation = j["operation"].get<std::string>();
    if (!j.contains("arg") || j["arg"].is_null())
        out.arg = std::monostate{};
    else if (const auto n = JsonInteger(j["arg"]); n && *n >= INT_MIN && *n <= INT_MAX)
        out.arg = static_cast<int>(*n);  // never narrowed: 4294967297 is no 1
    else if (j["arg"].is_string())
        out.arg = j["arg"].get<std::string>();
    else
        return "a call's argument is a 32-bit integer or a string";
    return std::nullopt;
}

bool RunUiCall(World& world, const UiCall& call, std::optional<int> value) {
    Entity* target = call.target.Get();
    if (!target) {
        world.Log().Warn("UI call " + call.component + "." + call.operation +
                         ": its target is gone");
        return false;
    }
    Component* component = nullptr;
    for (auto& c : target->Components())
        if (c->TypeName() == call.component) {
            component = c.get();
            break;
        }
    if (!component) {
        world.Log().Warn("UI call " + call.component + "." + call.operation + ": '" +
                         target->Name() + "' has no " + call.component);
        return false;
    }
    MethodArg arg = call.arg;
    if (value && std::holds_alternative<std::monostate>(arg)) {
        const TypeInfo* info = Engine(world).Types().Find(typeid(*component));
        auto it = info ? info->methods.find(call.operation) : decltype(info->methods.end()){};
        if (info && it != info->methods.end() && it->second.arg == ArgKind::Int) arg = *value;
    }
    return Engine(world).Scheduling().CallOperation(*component, call.operation, arg);
}

void UiButton::Click() {
    // A copy: a binding may change this button's bindings or destroy its entity.
    const std::vector<UiCall> calls = OnClick;
    World& world = GetWorld();
    for (const UiCall& call : calls) RunUiCall(world, call);
}

void UiButton::LockedClick() {
    const std::vector<UiCall> calls = OnLockedClick;
    World& world = GetWorld();
    for (const UiCall& call : calls) RunUiCall(world, call);
}

}  // namespace brasvel
