// Counts the starts of the game: once per run of the program (not at every visit of the menu),
// it stores the count + 1 under "TotalNrOfSessions" and publishes the count of earlier sessions.
// A negative or damaged stored count counts as 0.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class World;

class SessionCountsManager : public Behaviour {
  public:
    struct SharedFlags {
        int TotalNrOfSessions = 0;  // sessions before this run's, as read at its start
        bool Counted = false;       // this run has been counted
    };
    static SharedFlags& Flags(World& world);

    void OnFirstFrame() override;

  private:
    int _nrOfSessions = 0;
};

}  // namespace brasvel
