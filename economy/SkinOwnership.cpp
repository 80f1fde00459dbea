#include "economy/SkinOwnership.h"

#include "economy/Skin.h"
#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

bool SkinOwnership::IsOwned(const PreferencesStore& prefs, int skinNumber) {
    if (!Skin::IsSkinNumber(skinNumber)) return false;
    return prefs.GetInt(PrefKeys::SkinBought(skinNumber), 0) == skinNumber;
}

void SkinOwnership::MarkOwned(PreferencesStore& prefs, int skinNumber) {
    if (Skin::IsSkinNumber(skinNumber)) prefs.SetInt(PrefKeys::SkinBought(skinNumber), skinNumber);
}

}  // namespace brasvel
