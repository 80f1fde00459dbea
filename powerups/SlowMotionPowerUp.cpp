#include "powerups/SlowMotionPowerUp.h"

#include "frame/PrefKeys.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Entity.h"
#include "powerups/CharacterGravity.h"

namespace brasvel {

std::string_view SlowMotionPowerUp::ShopName() const {
    return PrefKeys::SlowMotionTimer;
}

bool SlowMotionPowerUp::CanBegin() {
    // A hanging character has no body to slow down: the pickup waits in the level.
    return GetEntity().Get<Rigidbody2D>() != nullptr;
}

void SlowMotionPowerUp::Begin() {
    Rigidbody2D& body = *GetEntity().Get<Rigidbody2D>();
    _rb2D = Ref<Rigidbody2D>(&body);
    CharacterGravity::SetEffectChange(body, CharacterGravity::Effect::SlowMotion,
                                      -_gravityToSubtract);
}

void SlowMotionPowerUp::Undo() {
    if (Rigidbody2D* body = _rb2D.Get())
        CharacterGravity::SetEffectChange(*body, CharacterGravity::Effect::SlowMotion, 0);
}

}  // namespace brasvel
