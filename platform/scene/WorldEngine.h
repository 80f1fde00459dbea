// The World as the engine sees it: the game's face (World.h) plus what only the host, the
// systems, the engine's own components and the tests reach: running a frame, adding systems,
// and the World's parts with their engine-only calls (feeding the pointer and the screen
// through Host(), running hooks and tasks through Scheduling(), loading at once through
// Director()). The game's folders never include this header (tools/check_layers.py), so a
// behaviour cannot run a frame or call a hook itself.
// Every World is made as a WorldEngine; Engine(world) gives the engine side of any World.
#pragma once

#include <filesystem>
#include <utility>

#include "platform/scene/World.h"

namespace brasvel {

class WorldEngine final : public World {
  public:
    WorldEngine(Logger& log, TypeRegistry& types, std::filesystem::path assetsRoot)
        : World(log, types, std::move(assetsRoot)) {}

    // The World's parts: what the host tells it, when behaviours run, which scene it shows.
    using World::Director;
    using World::Host;
    using World::Scheduling;

    using World::AddSystem;
    using World::Blocks;
    using World::RunFrame;
    using World::Systems;
    using World::TakeMovedEntities;
    using World::Types;
    using World::WatchPlacement;
};

// Only WorldEngine can make a World (its constructor is protected), so the cast always holds.
inline WorldEngine& Engine(World& world) {
    return static_cast<WorldEngine&>(world);
}
inline const WorldEngine& Engine(const World& world) {
    return static_cast<const WorldEngine&>(world);
}

}  // namespace brasvel
