#include "economy/SetSkinsManager.h"

#include <string>

#include "economy/SkinOwnership.h"
#include "frame/GlobalRefs.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void SetSkinsManager::SetCharacterSkin(int skinNumber) {
    if (!SkinOwnership::IsOwned(Prefs(), skinNumber)) {
        Log().Write("Skin not owned, not chosen: " + std::to_string(skinNumber));
        return;
    }
    if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        sound->PlayOneShot("FairyDust");
    Log().Write("Aquired Skin Number: " + std::to_string(skinNumber));
    Prefs().SetInt(PrefKeys::SkinAquired, skinNumber);
}

void SetSkinsManager::OnFrame() {
    _aquiredSkin = Prefs().GetInt(PrefKeys::SkinAquired, 0);
    ActivateCheckmarkDeactivateOthers(_aquiredSkin);
}

void SetSkinsManager::ActivateCheckmarkDeactivateOthers(int index) {
    for (size_t i = 0; i < CheckMarkImages.size(); ++i) {
        UiImage* mark = CheckMarkImages[i].Get();
        if (!mark) continue;
        Entity& e = mark->GetEntity();
        const bool on = static_cast<int>(i) == index;
        if (e.ActiveSelf() != on) e.SetActive(on);
    }
}

}  // namespace brasvel
