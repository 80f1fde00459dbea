// Sits on the character. Turns its trigger contacts into the level's shared flags: died (an
// enemy), won (the finish line) and the stars picked up. The two flags describe the most
// recent entry into an enemy or the finish; the level manager polls them every frame.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class World;

class LightCollision : public Behaviour {
  public:
    // Shared for the whole run; the level manager polls them every frame.
    struct SharedFlags {
        int NrOfStarsCollected = 0;
        bool PlayerDied = false;
        bool WinLevel = false;
    };
    static SharedFlags& Flags(World& world);

    // Clears what the previous level left, before any each-frame hook of this scene.
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brasvel
