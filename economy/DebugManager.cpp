#include "economy/DebugManager.h"

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

void DebugManager::SetCoins() {
    Prefs().SetInt(PrefKeys::TotalNumberOfCoins, 5000);
    Prefs().SetInt(PrefKeys::TotalNumberOfStars, 80);
}

}  // namespace brasvel
