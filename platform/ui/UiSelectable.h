// What buttons and toggles share: whether they take presses, whether one is held on them now,
// and the tint their image gets in each state (normal, held down, not interactable).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class UiSelectable : public Component {
  public:
    bool Interactable = true;
    Color NormalColor = colors::White;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return Interactable; }
    void SetInteractable(bool on) { Interactable = on; }
    bool IsPressed() const { return pressed_; }
    Color StateTint() const {
        if (!Interactable) return DisabledColor;
        return pressed_ ? PressedColor : NormalColor;
    }

  protected:
    template <class T>
    static void DescribeSelectable(ClassTable<T>& t) {
        t.template Field<bool>("Interactable", &UiSelectable::Interactable)
            .template Field<Color>("NormalColor", &UiSelectable::NormalColor)
            .template Field<Color>("PressedColor", &UiSelectable::PressedColor)
            .template Field<Color>("DisabledColor", &UiSelectable::DisabledColor);
    }

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace brasvel
