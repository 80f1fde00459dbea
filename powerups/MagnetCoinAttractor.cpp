#include "powerups/MagnetCoinAttractor.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void MagnetCoinAttractor::OnTriggerStay(Collider& other) {
    Entity& coin = other.GetEntity();
    if (!coin.CompareTag("Coin")) return;
    const Vec3 c = coin.Position();
    const Vec3 m = GetEntity().Position();
    // Physics steps only run while the game is not paused, each one fixed step long.
    const float t = std::clamp(_speed * FrameClock::kFixedStep, 0.0f, 1.0f);
    coin.SetPosition(c + (m - c) * t);
}

}  // namespace brasvel
