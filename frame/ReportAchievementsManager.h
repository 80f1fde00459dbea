// The button behaviour that opens the game service's achievements screen.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class ReportAchievementsManager : public Behaviour {
  public:
    static void Describe(ClassTable<ReportAchievementsManager>& t) {
        t.Method<&ReportAchievementsManager::ShowAchievements>();
    }

    void ShowAchievements();
};

}  // namespace brasvel
