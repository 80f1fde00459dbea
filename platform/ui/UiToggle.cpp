#include "platform/ui/UiToggle.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void UiToggle::SetIsOnWithoutNotify(bool on) {
    IsOn = on;
    SyncGraphic();
}

void UiToggle::SetIsOn(bool on) {
    if (on == IsOn) return;
    SetIsOnWithoutNotify(on);
    const std::vector<UiCall> calls = OnValueChanged;
    World& world = GetWorld();
    for (const UiCall& call : calls) RunUiCall(world, call, on ? 1 : 0);
}

void UiToggle::SyncGraphic() {
    if (Entity* g = Graphic.Get(); g && g->ActiveSelf() != IsOn) g->SetActive(IsOn);
    if (Entity* g = OffGraphic.Get(); g && g->ActiveSelf() == IsOn) g->SetActive(!IsOn);
}

}  // namespace brasvel
