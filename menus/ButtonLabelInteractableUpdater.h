// Colours the label on its own entity by whether a button takes presses: the enabled (or, when
// Enhanced, the highlighted) colour while it does, the disabled colour while it does not.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class ButtonLabelInteractableUpdater : public Behaviour {
  public:
    Ref<UiButton> Button;
    bool Enhanced = false;
    Color EnabledColor = colors::White;
    Color EnhancedColor = colors::White;
    Color DisabledColor{0.5f, 0.5f, 0.5f, 1};

    static void Describe(ClassTable<ButtonLabelInteractableUpdater>& t) {
        t.Field<&ButtonLabelInteractableUpdater::Button>()
            .Field<&ButtonLabelInteractableUpdater::Enhanced>()
            .Field<&ButtonLabelInteractableUpdater::EnabledColor>()
            .Field<&ButtonLabelInteractableUpdater::EnhancedColor>()
            .Field<&ButtonLabelInteractableUpdater::DisabledColor>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    Ref<UiText> _text;
};

}  // namespace brasvel
