// One of a level's stars. The character's first entry hides the star's pictures and, on the
// next frame, switches its colliders off, so the character's contact flags count it once. The
// colliders stay on until then because a collider switched off inside the contact would cut
// the character's own report of that same entry.
#pragma once

#include "platform/Behaviour.h"

namespace brasvel {

class StarPickup : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnFrame() override;

    bool IsTaken() const { return _taken; }

  private:
    bool _taken = false;
    bool _collidersOff = false;
};

}  // namespace brasvel
