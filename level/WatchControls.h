// The controls of a level while a replay of it is watched (WatchSession): a "Replay" banner
// and a skip control that runs the rest of the replay at once, both shown only while watching;
// the back key leaves for the menu. The viewer's own pointer and back key are read here (the
// World's viewer input), since the level's are the replay's. It also serves the win panel's
// "Watch" button, which plays the kept best replay of the level.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class WatchControls : public Behaviour {
  public:
    // Not a button: the replay's own presses pass through it to the level as they did.
    EntityRef SkipButton;
    EntityRef Banner;

    static void Describe(ClassTable<WatchControls>& t) {
        t.Field<&WatchControls::SkipButton>()
            .Field<&WatchControls::Banner>()
            .Method<&WatchControls::WatchBest>()
            .Method<&WatchControls::Skip>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    // The kept best replay of this level, from its start.
    void WatchBest();
    // The rest of the replay at once.
    void Skip();

  private:
    void Show(EntityRef& e, bool shown);
    bool _leaving = false;
};

}  // namespace brasvel
