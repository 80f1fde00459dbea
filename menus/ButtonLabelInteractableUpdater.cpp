#include "menus/ButtonLabelInteractableUpdater.h"

#include "platform/scene/Entity.h"

namespace brasvel {

void ButtonLabelInteractableUpdater::OnFirstFrame() {
    _text = Ref<UiText>(GetEntity().Get<UiText>());
}

void ButtonLabelInteractableUpdater::OnFrame() {
    const UiButton* button = Button.Get();
    UiText* label = _text.Get();
    if (!button || !label) return;
    if (!button->IsInteractable())
        label->Tint = DisabledColor;
    else
        label->Tint = Enhanced ? EnhancedColor : EnabledColor;
}

}  // namespace brasvel
