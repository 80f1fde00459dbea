// The buy button of a skin card (the card, its parent, carries the Skin). A purchase checks
// everything first (a skin number 0..11, a price of 0 or more, the skin not yet owned, enough
// coins) and then writes the ownership and the reduced balance in the same call, so they reach
// the disk in one save: a kill can never leave coins paid without the skin or the reverse.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class UnlockSkinsManager : public Behaviour {
  public:
    EntityRef NotEnoughCoinsPanel;
    Ref<UiButton> FadedBlueContainerButton;

    static void Describe(ClassTable<UnlockSkinsManager>& t) {
        t.Field<&UnlockSkinsManager::NotEnoughCoinsPanel>()
            .Field<&UnlockSkinsManager::FadedBlueContainerButton>()
            .Method<&UnlockSkinsManager::BuySkin>();
    }

    void BuySkin();
    // Stores totalCoins - skinPrice as the balance.
    void SubtractCoins(int skinPrice, int totalCoins);

  private:
    void UnlockCharacterSkin(int skinNumber);
    void ShowOwned();
};

}  // namespace brasvel
