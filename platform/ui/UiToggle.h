// A UI on/off switch: a click over it (while interactable) flips it, shows its check graphic
// only while on and its off graphic only while off, and runs its bindings with the new state (an
// operation taking an integer and no stored argument gets 1 for on, 0 for off). The image on its
// entity is tinted by state.
#pragma once

#include <vector>

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class UiToggle : public UiSelectable {
  public:
    bool IsOn = false;     // read freely; change it with SetIsOn so the bindings run
    EntityRef Graphic;     // the check mark: active exactly while on
    EntityRef OffGraphic;  // optional: active exactly while off, so both states read at a glance
    std::vector<UiCall> OnValueChanged;

    static void Describe(ClassTable<UiToggle>& t) {
        DescribeSelectable(t);
        t.Field<&UiToggle::IsOn>()
            .Field<&UiToggle::Graphic>()
            .Field<&UiToggle::OffGraphic>()
            .Field<&UiToggle::OnValueChanged>();
    }

    // Runs the bindings when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a click does: flips the state.
    void Flip() { SetIsOn(!IsOn); }
    // Shows or hides the two graphics to match the state (the UI system calls it each frame,
    // so a direct write of IsOn shows too).
    void SyncGraphic();

  protected:
    void OnEnable() override { SyncGraphic(); }
};

}  // namespace brasvel
