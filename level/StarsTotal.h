// "TotalNumberOfStars" must not drop because the star record was damaged or went missing: the
// chapters it opened would lock again. When the record is mended or made again, the total it
// had is remembered, and readers keep it until the record's own count passes it.
#pragma once

namespace brasvel {

class PreferencesStore;

class StarsTotal {
  public:
    // The record was just mended or made again, possibly with fewer stars than it had.
    static void KeepOverRepair(PreferencesStore& prefs);
    // The total for a record whose stars add up to `counted`.
    static int Settle(PreferencesStore& prefs, int counted);
};

}  // namespace brasvel
