#include "economy/UnlockSkinsManager.h"

#include <string>

#include "economy/CoinBalance.h"
#include "economy/NotEnoughCoinsNotice.h"
#include "economy/SetSkinsManager.h"
#include "economy/Skin.h"
#include "economy/SkinOwnership.h"
#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/SavingNotice.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void UnlockSkinsManager::BuySkin() {
    Entity* card = GetEntity().Parent().Get();
    const Skin* skin = card ? card->Get<Skin>() : nullptr;
    if (!skin) {
        Log().Warn("Buy skin: no skin on the card");
        return;
    }
    if (!Skin::IsSkinNumber(skin->SkinNumber) || skin->SkinPrice < 0) {
        Log().Warn("Buy skin: card refused (skin " + std::to_string(skin->SkinNumber) + ", price " +
                   std::to_string(skin->SkinPrice) + ")");
        return;
    }
    if (SkinOwnership::IsOwned(Prefs(), skin->SkinNumber)) {
        // Never charged twice: the card only catches up with what is stored.
        ShowOwned();
        return;
    }
    if (!SavingNotice::AllowPurchase(GetWorld())) return;
    const int price = skin->SkinPrice;
    const int total = CoinBalance::Read(Prefs());
    if (total < price) {
        NotEnoughCoinsNotice::Show(NotEnoughCoinsPanel, price, total);
        return;
    }
    // Both writes before anything else can fail; the host saves them together.
    UnlockCharacterSkin(skin->SkinNumber);
    SubtractCoins(price, total);
    ShowOwned();
    // A skin just bought is the one the player wants to wear.
    if (auto* chooser = GetWorld().FindComponent<SetSkinsManager>())
        chooser->SetCharacterSkin(skin->SkinNumber);
    GameServicesManager::UnlockAchievement(GetWorld(),
                                           AchievementIds::achievement_achievement_fancy_skin);
    Log().Write("Bought your first Skin!");
}

void UnlockSkinsManager::ShowOwned() {
    if (UiButton* card = FadedBlueContainerButton.Get()) card->SetInteractable(true);
    GetEntity().SetActive(false);
}

void UnlockSkinsManager::UnlockCharacterSkin(int skinNumber) {
    Log().Write("Aquired Skin Number: " + std::to_string(skinNumber));
    SkinOwnership::MarkOwned(Prefs(), skinNumber);
}

void UnlockSkinsManager::SubtractCoins(int skinPrice, int totalCoins) {
    CoinBalance::Write(Prefs(), totalCoins - skinPrice);
}

}  // namespace brasvel
