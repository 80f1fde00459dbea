// The sound yes/no pair: stores the choice under "UseSoundHelper" (1 on, 0 off) and shows it by
// tinting the chosen button white and the other grey. Any stored value but 0 means on, as the
// sound enforcer hears it. The sound itself follows within a frame (VerifySound).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class ToggleSoundHelper : public Behaviour {
  public:
    Ref<UiButton> YesButton;
    Ref<UiButton> NoButton;

    static void Describe(ClassTable<ToggleSoundHelper>& t) {
        t.Field<&ToggleSoundHelper::YesButton>()
            .Field<&ToggleSoundHelper::NoButton>()
            .Method<&ToggleSoundHelper::UseSound>()
            .Method<&ToggleSoundHelper::DontUseSound>();
    }

    void OnFirstFrame() override;
    void UseSound();
    void DontUseSound();

  private:
    void ShowChoice(bool soundOn);
};

}  // namespace brasvel
