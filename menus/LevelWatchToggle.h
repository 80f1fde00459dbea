// The "Watch" control of a chapter's level panel, shown only when a replay of the player's
// best win is kept for one of its levels: a press turns the panel into watching, where each
// such level's button shows a play badge and a press on it plays its kept replay
// (WatchSession); a press on a level without one says so. Pressed again ("Play"), or the
// panel closed, and the buttons play their levels again. The panel's "Export" control is the
// same with `Export` set: a level's press then exports its kept replay (ReplayExporter), and
// the word is "Share" in a page; turning one on turns the other off.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;

class LevelWatchToggle : public Behaviour {
  public:
    int FirstLevel = 0, LastLevel = 0;  // the panel's levels
    EntityRef Label;                    // its word: "Watch" (or "Export"), or "Play" while on
    bool Export = false;                // turns the panel to exporting instead of watching

    struct SharedFlags {
        bool Watching = false;   // a level button's press watches its kept replay
        bool Exporting = false;  // a level button's press exports its kept replay
    };
    static SharedFlags& Flags(World& world);

    static void Describe(ClassTable<LevelWatchToggle>& t) {
        t.Field<&LevelWatchToggle::FirstLevel>()
            .Field<&LevelWatchToggle::LastLevel>()
            .Field<&LevelWatchToggle::Label>()
            .Field<&LevelWatchToggle::Export>()
            .Method<&LevelWatchToggle::Toggle>();
    }

    void OnFirstFrame() override;
    // The word follows the mode, which the panel's other control may have changed.
    void OnFrame() override;
    void Toggle();

  protected:
    void OnDisable() override;

  private:
    void SetOn(bool on);
    bool& Mode();
    std::string _word = "Watch";
};

}  // namespace brasvel
