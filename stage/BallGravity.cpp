#include "stage/BallGravity.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Entity.h"
#include "powerups/CharacterGravity.h"

namespace brasvel {

void BallGravity::OnFrame() {
    Entity* character = CharacterRigidBody.Get();
    const UiToggle* toggle = gravityCheck.Get();
    if (!character || !toggle) return;
    Rigidbody2D* body = character->Get<Rigidbody2D>();
    if (!body || CharacterGravity::InsideZone(*body)) return;
    body->SetGravityScale(toggle->IsOn ? kOnGravity : kOffGravity);
}

}  // namespace brasvel
