#include "level/StarsTotal.h"

#include <algorithm>

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

void StarsTotal::KeepOverRepair(PreferencesStore& prefs) {
    const int kept = std::max(prefs.GetInt(PrefKeys::TotalNumberOfStarsKept, 0),
                              prefs.GetInt(PrefKeys::TotalNumberOfStars, 0));
    prefs.SetInt(PrefKeys::TotalNumberOfStarsKept, kept);
}

int StarsTotal::Settle(PreferencesStore& prefs, int counted) {
    const int kept = prefs.GetInt(PrefKeys::TotalNumberOfStarsKept, 0);
    if (counted < kept) return kept;
    // The record has caught up: from now on it alone decides, as the debug action expects.
    if (kept != 0) prefs.SetInt(PrefKeys::TotalNumberOfStarsKept, 0);
    return counted;
}

}  // namespace brasvel
