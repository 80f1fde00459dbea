#include "powerups/SpeedPowerUp.h"

#include "frame/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Entity.h"
#include "powerups/CharacterGravity.h"

namespace brasvel {

std::string_view SpeedPowerUp::ShopName() const {
    return PrefKeys::SpeedTimer;
}

void SpeedPowerUp::AfterSetUp() {
    Log().Write("LevelPowerUpSpeedTimerLevelPowerUpSpeedTimer : ", _level);
}

bool SpeedPowerUp::CanBegin() {
    // A hanging character has no body to speed up: the pickup waits in the level.
    return GetEntity().Get<Rigidbody2D>() != nullptr;
}

void SpeedPowerUp::Begin() {
    Rigidbody2D& body = *GetEntity().Get<Rigidbody2D>();
    _rb2D = Ref<Rigidbody2D>(&body);
    CharacterGravity::SetEffectChange(body, CharacterGravity::Effect::Speed, _gravityToAdd);
}

void SpeedPowerUp::Undo() {
    if (Rigidbody2D* body = _rb2D.Get())
        CharacterGravity::SetEffectChange(*body, CharacterGravity::Effect::Speed, 0);
}

}  // namespace brasvel
