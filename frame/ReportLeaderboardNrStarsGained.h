// Sends the player's total stars to the star leaderboard once both are known: the run has
// signed in and the scene's first frame (where the star record is counted) has passed. A total
// that changes while the reporter runs is sent again, so the board never keeps a stale score.
// It also opens the service's leaderboard screen from a button.
#pragma once

#include <optional>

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
    // The total this start of the reporter last sent; none until it has sent one.
    std::optional<int> _sentNrStars;
};

}  // namespace brasvel
