// Shows the stored coin balance, read afresh every frame, so every purchase and reward shows
// without being announced.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class UpdateUITotalCoins : public Behaviour {
  public:
    Ref<UiText> TextNrCoins;

    static void Describe(ClassTable<UpdateUITotalCoins>& t) {
        t.Field<&UpdateUITotalCoins::TextNrCoins>();
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Show();
    int _totalNrOfCoins = 0;
};

}  // namespace brasvel
