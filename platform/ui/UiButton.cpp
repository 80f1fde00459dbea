#include "platform/ui/UiButton.h"

#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace brasvel {

bool RunUiCall(World& world, const UiCall& call, std::optional<int> value) {
    Entity* target = call.target.Get();
    if (!target) {
        world.Log().Write("UI call " + call.component + "." + call.operation +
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
        world.Log().Write("UI call " + call.component + "." + call.operation + ": '" +
                          target->Name() + "' has no " + call.component);
        return false;
    }
    MethodArg arg = call.arg;
    if (value && std::holds_alternative<std::monostate>(arg)) {
        const TypeInfo* info = world.Types().Find(typeid(*component));
        auto it = info ? info->methods.find(call.operation) : decltype(info->methods.end()){};
        if (info && it != info->methods.end() && it->second.arg == ArgKind::Int) arg = *value;
    }
    return world.CallOperation(*component, call.operation, arg);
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
