// Chooses the menu scene's opening panels: the loading bar and the main menu on the first visit
// of a run, the chapter selection directly once a level has been played (the level manager
// raises StartedPlaying on every level's first frame).
#pragma once

#include "frame/MenuReturnFlags.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class BackToMenuHelper : public Behaviour {
  public:
    EntityRef LoadingScreenPanel;   // optional
    EntityRef MainMenuPanel;        // optional
    EntityRef ChaptersSelectPanel;  // optional
    // Kept beside the level manager, which raises them (frame/MenuReturnFlags.h).
    using SharedFlags = MenuReturnFlags;
    static SharedFlags& Flags(World& world) { return MenuReturnFlags::Of(world); }

    static void Describe(ClassTable<BackToMenuHelper>& t) {
        t.Field<&BackToMenuHelper::LoadingScreenPanel>()
            .Field<&BackToMenuHelper::MainMenuPanel>()
            .Field<&BackToMenuHelper::ChaptersSelectPanel>();
    }

    void OnFirstFrame() override;
};

}  // namespace brasvel
