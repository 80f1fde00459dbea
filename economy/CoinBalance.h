// The player's coin balance is one key of the preferences store, with no copy in memory: these
// helpers read it fresh and write it back at once, so changes made by different behaviours in
// one frame all stay. Sums saturate instead of overflowing the 32-bit store.
#pragma once

namespace brasvel {

class PreferencesStore;

struct CoinBalance {
    static int Read(const PreferencesStore& prefs);
    static void Write(PreferencesStore& prefs, int total);
    // Adds a non-negative amount to the stored balance and returns the new balance; a
    // negative amount is refused (nothing changes).
    static int Add(PreferencesStore& prefs, int amount);
    static int SaturatingSum(int total, int amount);
};

}  // namespace brasvel
