// A label with the player's star total out of the 135 the levels hold, re-read every frame.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class UpdateUITotalStars : public Behaviour {
  public:
    Ref<UiText> TextNrStars;

    static void Describe(ClassTable<UpdateUITotalStars>& t) {
        t.Field<&UpdateUITotalStars::TextNrStars>();
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    int _totalNrOfStars = 0;
};

}  // namespace brasvel
