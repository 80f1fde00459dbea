#include "economy/SkinsBoughtManager.h"

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"

namespace brasvel {

namespace {

void MakeInteractable(const std::vector<Ref<UiButton>>& buttons, size_t i) {
    if (i < buttons.size())
        if (UiButton* b = buttons[i].Get()) b->SetInteractable(true);
}

void Hide(Entity* e) {
    if (e && e->ActiveSelf()) e->SetActive(false);
}

}  // namespace

void SkinsBoughtManager::OnFrame() {
    for (int n = 0; n < Skin::kCount; ++n)
        _boughtSkin[n] = Prefs().GetInt(PrefKeys::SkinBought(n), 0);
    for (int n = 0; n < Skin::kCount; ++n)
        if (_boughtSkin[n] == n) ShowOwned(static_cast<size_t>(n));
}

void SkinsBoughtManager::ShowOwned(size_t skin) {
    MakeInteractable(CircleSkinButtons, skin);
    MakeInteractable(CircleStarsGlowButtons, skin);
    MakeInteractable(FadedBlueContainerButtons, skin);
    if (skin < BuyButtons.size())
        if (UiButton* buy = BuyButtons[skin].Get()) Hide(&buy->GetEntity());
    if (skin < PriceContainerToDeactivate.size()) Hide(PriceContainerToDeactivate[skin].Get());
}

}  // namespace brasvel
