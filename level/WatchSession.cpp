#include "level/WatchSession.h"

#include <string>

#include "level/BestReplays.h"
#include "level/StarsFile.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace brasvel {

bool WatchSession::Watch(World& world, int level, Replay tape) {
    // Levels are the scenes 1 to kLevelCount (after the menu, before the finale).
    if (level < 1 || level > StarsFile::kLevelCount || !world.Scenes().NameAt(level)) {
        world.Log().Warn("No level " + std::to_string(level) + " to watch a replay in");
        return false;
    }
    // Armed only once the load is accepted, so a refused load leaves no tape for a later scene.
    if (!world.LoadScene(level)) return false;
    world.SetTimeScale(1);
    world.PlayInputInNextScene(std::move(tape));
    world.Log().Write("Watching a replay of level " + std::to_string(level));
    return true;
}

bool WatchSession::WatchBest(World& world, int level) {
    if (std::optional<BestReplays::Kept> kept = BestReplays::Read(world, level))
        return Watch(world, level, std::move(kept->tape));
    world.SetTimeScale(1);
    world.LoadScene(level);
    return false;
}

}  // namespace brasvel
