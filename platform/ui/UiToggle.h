// A UI on/off switch: a click over it (while interactable) flips it, shows its check graphic
// only while on, and runs its bindings with the new state (an operation taking an integer
// and no stored argument gets 1 for on, 0 for off). The image on its entity is tinted by state.
#pragma once

#include <vector>

#include "platform/ClassTable.h"
#include "platform/Component.h"
#include "platform/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class UiToggle : public Component {
  public:
    bool IsOn = false;  // read freely; change it with SetIsOn so the bindings run
    bool Interactable = true;
    EntityRef Graphic;  // the check mark: active exactly while on
    Color NormalColor = colors::White;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> OnValueChanged;

    static void Describe(ClassTable<UiToggle>& t) {
        t.Field("IsOn", &UiToggle::IsOn)
            .Field("Interactable", &UiToggle::Interactable)
            .Field("Graphic", &UiToggle::Graphic)
            .Field("NormalColor", &UiToggle::NormalColor)
            .Field("PressedColor", &UiToggle::PressedColor)
            .Field("DisabledColor", &UiToggle::DisabledColor)
            .Field("OnValueChanged", &UiToggle::OnValueChanged);
    }

    bool IsInteractable() const { return Interactable; }
    void SetInteractable(bool on) { Interactable = on; }
    bool IsPressed() const { return pressed_; }
    // Runs the bindings when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a click does: flips the state.
    void Flip() { SetIsOn(!IsOn); }
    // Shows or hides the check graphic to match the state (the UI system calls it each frame,
    // so a direct write of IsOn shows too).
    void SyncGraphic();

  protected:
    void OnEnable() override { SyncGraphic(); }

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace brasvel
