// Sits on the character. Turns its trigger contacts into the level's shared flags: died (an
// enemy), won (the finish line) and the stars picked up. Both flags describe only the most
// recent trigger entry; the level manager polls them every frame.
#pragma once

#include "platform/Behaviour.h"

namespace brasvel {

class LightCollision : public Behaviour {
  public:
    static inline int NrOfStarsCollected = 0;
    static inline bool PlayerDied = false;
    static inline bool WinLevel = false;

    // Clears what the previous level left, before any each-frame hook of this scene.
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brasvel
