#include "menus/SessionCountsManager.h"

#include <algorithm>
#include <limits>

#include "frame/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/World.h"

namespace brasvel {

SessionCountsManager::SharedFlags& SessionCountsManager::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void SessionCountsManager::OnFirstFrame() {
    SharedFlags& flags = Flags(GetWorld());
    if (flags.Counted) {
        _nrOfSessions = flags.TotalNrOfSessions + 1;
        return;
    }
    flags.Counted = true;
    const int stored = Prefs().GetInt(PrefKeys::TotalNrOfSessions, 0);
    const int earlier = std::max(stored, 0);
    flags.TotalNrOfSessions = earlier;
    // The count stops at the largest value instead of wrapping round to a negative one.
    _nrOfSessions = earlier == std::numeric_limits<int>::max() ? earlier : earlier + 1;
    Prefs().SetInt(PrefKeys::TotalNrOfSessions, _nrOfSessions);
    Log().Write("Nr. sessions: ", earlier);
}

}  // namespace brasvel
