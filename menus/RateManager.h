// The rating prompt: in every fifth session counting from the second (1, 6, 11, ... earlier
// sessions) the panel opens 3 s of scaled time after the scene starts, until the player has
// rated. The rate button opens the game's store page; the choice is kept only once that page
// really opened, so a failed attempt asks again in a later due session.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class RateManager : public Behaviour {
  public:
    EntityRef RatePanel;

    static void Describe(ClassTable<RateManager>& t) {
        t.Field<&RateManager::RatePanel>()
            .Method<&RateManager::Rate>()
            .Method<&RateManager::Close>()
            .Routine<&RateManager::ActivatePanelDelay>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void Rate();
    // The "later" button: closes the panel for this visit.
    void Close();
    Task ActivatePanelDelay();

    static bool PromptDue(int earlierSessions) { return earlierSessions % 5 == 1; }

  private:
    int _userRated = 0;
    bool _onlyOnce = false;
};

}  // namespace brasvel
