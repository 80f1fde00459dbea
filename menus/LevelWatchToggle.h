// The "Watch" control of a chapter's level panel, shown only when a replay of the player's
// best win is kept for one of its levels: a press turns the panel into watching, where each
// such level's button shows a play badge and a press on it plays its kept replay
// (WatchSession); a press on a level without one says so. Pressed again ("Play"), or the
// panel closed, and the buttons play their levels again.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;

class LevelWatchToggle : public Behaviour {
  public:
    int FirstLevel = 0, LastLevel = 0;  // the panel's levels
    EntityRef Label;                    // its word: "Watch", or "Play" while watching

    struct SharedFlags {
        bool Watching = false;  // a level button's press watches its kept replay
    };
    static SharedFlags& Flags(World& world);

    static void Describe(ClassTable<LevelWatchToggle>& t) {
        t.Field<&LevelWatchToggle::FirstLevel>()
            .Field<&LevelWatchToggle::LastLevel>()
            .Field<&LevelWatchToggle::Label>()
            .Method<&LevelWatchToggle::Toggle>();
    }

    void OnFirstFrame() override;
    void Toggle();

  protected:
    void OnDisable() override;

  private:
    void SetWatching(bool watching);
};

}  // namespace brasvel
