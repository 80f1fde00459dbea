// The pause and continue buttons of a level, and the back key there: pausing stops scaled time
// (physics, waits, countdowns) and shows the pause panel; continuing resumes. Once the level is
// won, lost or being left, the pause button no longer takes presses and pausing is refused.
// Going to the background pauses too, so that a player coming back finds the panel, not a
// level that went on (or was lost) unseen.
#pragma once

#include "level/LevelManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class PauseManager : public Behaviour {
  public:
    EntityRef PausePanel;
    Ref<UiButton> PauseButton;
    Ref<LevelManager> Level;

    static void Describe(ClassTable<PauseManager>& t) {
        t.Field<&PauseManager::PausePanel>()
            .Field<&PauseManager::PauseButton>()
            .Field<&PauseManager::Level>()
            .Method<&PauseManager::PauseGame>()
            .Method<&PauseManager::ContinueGame>();
    }

    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void PauseGame();
    void ContinueGame();

    bool IsPaused() const;

  private:
    bool LevelOver() const;
};

}  // namespace brasvel
