// Sends the player's total stars to the star leaderboard each time it starts (dropped while
// the run has not signed in yet), and opens the service's leaderboard screen from a button.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class ReportLeaderboardNrStarsGained : public Behaviour {
  public:
    static void Describe(ClassTable<ReportLeaderboardNrStarsGained>& t) {
        t.Method<&ReportLeaderboardNrStarsGained::ShowLeaderboard>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowLeaderboard();

  private:
    int _nrStarsGained = 0;
};

}  // namespace brasvel
