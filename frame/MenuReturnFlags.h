// What the menu scene needs to know of the levels played in this run: the level manager (below
// the menus) raises StartedPlaying on every level's first frame, and the menu's BackToMenuHelper
// (which names these flags its own) opens the chapter selection directly once it is set.
#pragma once

#include "platform/scene/World.h"

namespace brasvel {

struct MenuReturnFlags {
    // A level has started in this run; never cleared.
    bool StartedPlaying = false;

    static MenuReturnFlags& Of(World& world) { return world.Context().Get<MenuReturnFlags>(); }
};

}  // namespace brasvel
