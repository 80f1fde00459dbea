// Chooses the skin the character wears, from the selection button of an owned skin's card, and
// keeps the checkmark on the chosen card. A skin not owned (or a number outside 0..11) cannot
// be chosen. A checkmark is switched only when its state changes.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

class SetSkinsManager : public Behaviour {
  public:
    std::vector<Ref<UiImage>> CheckMarkImages;  // indexed by skin number

    static void Describe(ClassTable<SetSkinsManager>& t) {
        t.Field<&SetSkinsManager::CheckMarkImages>().Method<&SetSkinsManager::SetCharacterSkin>();
    }

    void OnFrame() override;
    void SetCharacterSkin(int skinNumber);

  private:
    void ActivateCheckmarkDeactivateOthers(int index);

    int _aquiredSkin = 0;
};

}  // namespace brasvel
