// Starts the watch of a replay another player shared, when the game was started to watch one
// (--watch FILE, or a page's link): on the menu's first frame it takes what the host opened
// (platform/io/SharedReplay.h) and plays it in its level as a watch, which leaves progress,
// coins, stars and kept replays as they were and comes back to the menu. One refused (damaged,
// too large, not a replay, or of a level this game does not ship) is said in a toast and the
// log, and the menu stays.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;
struct ReplayToWatch;

class SharedReplayOpener : public Behaviour {
  public:
    // Optional: the menu's first visit covers everything with its loading panel; a refusal
    // waits for it to go, so the player sees why.
    EntityRef LoadingPanel;

    static void Describe(ClassTable<SharedReplayOpener>& t) {
        t.Field<&SharedReplayOpener::LoadingPanel>().Routine<&SharedReplayOpener::ShowRefusal>();
    }

    void OnFirstFrame() override;
    Task ShowRefusal();

    // Why `watch` cannot be watched in this game; empty when it can.
    static std::string WhyNotToWatch(const World& world, const ReplayToWatch& watch);
    // The level number of a shipped level's scene, 0 for any other scene.
    static int LevelOf(const World& world, const std::string& scene);

  private:
    std::string _refusal;
};

}  // namespace brasvel
