// Which skins the player owns: skin n is owned when the key "SkinBought<n>" holds n, so skin 0,
// whose key reads 0 when absent, is always owned.
#pragma once

namespace brasvel {

class PreferencesStore;

struct SkinOwnership {
    // False for a number outside 0..11.
    static bool IsOwned(const PreferencesStore& prefs, int skinNumber);
    static void MarkOwned(PreferencesStore& prefs, int skinNumber);
};

}  // namespace brasvel
