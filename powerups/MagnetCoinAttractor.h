// Sits on the magnet area. Every physics step it moves each coin inside the area a fraction of
// the way to the area's centre (the rate times the step, at most all of it), so coins ease in
// towards the character, where the coin pickup takes them. Only the coin's placement moves.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class MagnetCoinAttractor : public Behaviour {
  public:
    static void Describe(ClassTable<MagnetCoinAttractor>& t) {
        t.Field("Speed", &MagnetCoinAttractor::_speed);
    }

    void OnTriggerStay(Collider& other) override;

  private:
    float _speed = 5.5f;  // pull rate per second
};

}  // namespace brasvel
