// The World as the engine sees it: the game's face (World.h) plus the calls that only the host,
// the systems, the engine's own components and the tests make (running a frame, feeding the
// pointer and the screen, running hooks, tasks and systems). The game's folders never include
// this header (tools/check_layers.py), so a behaviour cannot run a frame or call a hook itself.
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

    using World::AddSystem;
    using World::Blocks;
    using World::BroadcastApplicationPause;
    using World::CallHook;
    using World::CallOnBehaviours;
    using World::CallOperation;
    using World::EditScenes;
    using World::ForEachLiveBehaviour;
    using World::InvokeLater;
    using World::IsTaskRunning;
    using World::LoadSceneNow;
    using World::QuitRequested;
    using World::RunFrame;
    using World::RunningTaskCount;
    using World::SetBackPressed;
    using World::SetDataDir;
    using World::SetDataFolderClaim;
    using World::SetDataFolderWritable;
    using World::SetPointer;
    using World::SetPrefs;
    using World::SetSafeInsets;
    using World::SetSceneFilesReady;
    using World::SetScreenSize;
    using World::StartTask;
    using World::StopTask;
    using World::StopTasksOf;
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
