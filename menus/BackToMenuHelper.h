// Chooses the menu scene's opening panels: the loading bar and the main menu on the first visit
// of a run, the chapter selection directly once a level has been played (the level manager
// raises StartedPlaying on every level's first frame).
#pragma once

#include "platform/Behaviour.h"
#include "platform/ClassTable.h"
#include "platform/Refs.h"

namespace brasvel {

class World;

class BackToMenuHelper : public Behaviour {
  public:
    EntityRef LoadingScreenPanel;   // optional
    EntityRef MainMenuPanel;        // optional
    EntityRef ChaptersSelectPanel;  // optional
    struct SharedFlags {
        // A level has started in this run; never cleared.
        bool StartedPlaying = false;
    };
    static SharedFlags& Flags(World& world);

    static void Describe(ClassTable<BackToMenuHelper>& t) {
        t.Field("LoadingScreenPanel", &BackToMenuHelper::LoadingScreenPanel)
            .Field("MainMenuPanel", &BackToMenuHelper::MainMenuPanel)
            .Field("ChaptersSelectPanel", &BackToMenuHelper::ChaptersSelectPanel);
    }

    void OnFirstFrame() override;
};

}  // namespace brasvel
