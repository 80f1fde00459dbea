// The beam of a UFO: a trigger area that turns the character's gravity upside down (scale -1)
// while the character is inside it. On leaving, the character falls again as the power-ups
// say (1, or what a running speed or slow-motion power-up makes it), not a fixed 1.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class Rigidbody2D;

class UfoGravity : public Behaviour {
  public:
    EntityRef LightCharacter;

    static constexpr float kBeamGravity = -1;

    static void Describe(ClassTable<UfoGravity>& t) { t.Field<&UfoGravity::LightCharacter>(); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;

  private:
    // The character's body when `other` is the character and it has one, else null.
    Rigidbody2D* CharacterBody(const Collider& other) const;
};

}  // namespace brasvel
