// One of a level's stars. The character's first entry hides the star's pictures, sets off its
// sparkle, sound and a short buzz and, on the next frame, switches its colliders off, so the
// character's contact flags count it once. The colliders stay on until then because a collider
// switched off inside the contact would cut the character's own report of that same entry.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class StarPickup : public Behaviour {
  public:
    EntityRef PickupEffect;  // optional, inactive until the pickup (a burst that plays on enable)
    std::string SoundName;   // played through the scene's sound player; empty: silent

    static void Describe(ClassTable<StarPickup>& t) {
        t.Field<&StarPickup::PickupEffect>().Field<&StarPickup::SoundName>();
    }

    void OnTriggerEnter(Collider& other) override;
    void OnFrame() override;

    bool IsTaken() const { return _taken; }
    static constexpr int kBuzzMilliseconds = 25;  // a tick, felt without breaking the flow

  private:
    bool _taken = false;
    bool _collidersOff = false;
};

}  // namespace brasvel
