// Watching a replay in its level, exactly as it was played: the level loads with the replay as
// its input (the World's input tapes) and the device's pointer and back key go to the viewer.
// Nothing of a watched scene is kept: the preferences set in it are put back when it ends, and
// the level manager writes no stars, achievements or kept replays while watching.
#pragma once

#include "platform/io/Replay.h"

namespace brasvel {

class World;

class WatchSession {
  public:
    // Plays `tape` in level `level` (1 to StarsFile::kLevelCount) from the level's first frame,
    // loaded at the end of this frame. False, with a log line, when that is not a level.
    static bool Watch(World& world, int level, Replay tape);
    // The player's own kept best of the level. When it is missing or refused (logged), the
    // level plays as usual instead; false then.
    static bool WatchBest(World& world, int level);
};

}  // namespace brasvel
