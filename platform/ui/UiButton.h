// A UI button: a press that starts and ends over it (while interactable) calls each of its
// bindings: a named operation of a component on a target entity, with no argument or one
// integer or string argument stored in the scene. Presses over a control go to it first and
// do not reach the entities below. The image on the same entity is tinted by state.
// A button that is not interactable may still answer a tap with its OnLockedClick bindings
// (to say why it is closed); without them it lets presses through like any picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiSelectable.h"

namespace brasvel {

// {"target": "<entity id>", "component": "LevelSelector", "operation": "GoToLevel", "arg": 3}
struct UiCall {
    EntityRef target;
    std::string component;
    std::string operation;
    MethodArg arg;
};

template <>
struct FieldCodec<UiCall> {
    static FieldError Read(const Json& j, UiCall& out, LoadContext& ctx);
};

class World;

// Runs one binding: the first component on the target whose type name is `component` gets
// the operation by name. A binding without a stored argument passes `value` to an operation
// that takes an integer (a toggle's new state). False, with a log line, when it cannot run.
bool RunUiCall(World& world, const UiCall& call, std::optional<int> value = std::nullopt);

class UiButton : public UiSelectable {
  public:
    std::vector<UiCall> OnClick;
    std::vector<UiCall> OnLockedClick;  // a tap while not interactable

    static void Describe(ClassTable<UiButton>& t) {
        DescribeSelectable(t);
        t.Field<&UiButton::OnClick>().Field<&UiButton::OnLockedClick>();
    }

    // Runs the bindings as a click would (tests, keyboard).
    void Click();
    // Runs the OnLockedClick bindings as a tap on the closed button would.
    void LockedClick();
    bool AnswersLockedTaps() const { return !IsInteractable() && !OnLockedClick.empty(); }
};

}  // namespace brasvel
