#include "stage/UfoGravity.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Entity.h"
#include "powerups/CharacterGravity.h"

namespace brasvel {

Rigidbody2D* UfoGravity::CharacterBody(const Collider& other) const {
    if (!other.GetEntity().CompareTag("LightCharacter")) return nullptr;
    Entity* character = LightCharacter.Get();
    return character ? character->Get<Rigidbody2D>() : nullptr;
}

void UfoGravity::OnTriggerEnter(Collider& other) {
    Log().Write("Entered the UFO zone!");
    if (Rigidbody2D* body = CharacterBody(other))
        CharacterGravity::EnterZone(*body, Id(), kBeamGravity);
}

void UfoGravity::OnTriggerStay(Collider& other) {
    // Held every step while inside, so a power-up picked up in the beam cannot lift the
    // override; the log line belongs to the entry alone.
    if (Rigidbody2D* body = CharacterBody(other))
        CharacterGravity::EnterZone(*body, Id(), kBeamGravity);
}

void UfoGravity::OnTriggerLeave(Collider& other) {
    Log().Write("Exited the UFO zone!");
    if (Rigidbody2D* body = CharacterBody(other)) CharacterGravity::LeaveZone(*body, Id());
}

}  // namespace brasvel
