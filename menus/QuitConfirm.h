// The back key on the main menu: it asks before the game quits. Shown over the main menu, the
// question's panel takes the back key too (it closes the question).
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class QuitConfirm : public Behaviour {
  public:
    EntityRef Panel;                  // the question, hidden at first
    EntityRef AskFrom;                // the back key asks only while this panel is shown
    std::vector<EntityRef> Blockers;  // while one of these is shown the back key is theirs

    static void Describe(ClassTable<QuitConfirm>& t) {
        t.Field<&QuitConfirm::Panel>()
            .Field<&QuitConfirm::AskFrom>()
            .Field<&QuitConfirm::Blockers>()
            .Method<&QuitConfirm::Ask>()
            .Method<&QuitConfirm::Cancel>()
            .Method<&QuitConfirm::Quit>();
    }

    void OnFrame() override;
    void Ask();
    void Cancel();
    void Quit();

  private:
    bool _askFromWasShown = false;  // AskFrom was shown at the end of the last frame
};

}  // namespace brasvel
