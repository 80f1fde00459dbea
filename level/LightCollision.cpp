#include "level/LightCollision.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

LightCollision::SharedFlags& LightCollision::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void LightCollision::OnFirstFrame() {
    Flags(GetWorld()) = SharedFlags{};
}

void LightCollision::OnTriggerEnter(Collider& other) {
    const Entity& e = other.GetEntity();
    SharedFlags& flags = Flags(GetWorld());
    // An enemy and the finish each decide both flags, so between them the latest entry wins.
    // Any other area (a coin, a star, a power-up, a zone, an enemy made harmless) leaves them
    // as they are: a coin pulled in by the magnet must not undo a death or a win that the level
    // manager has not seen yet.
    if (e.CompareTag("Enemy")) {
        Log().Write("Player Died!");
        flags.PlayerDied = true;
        flags.WinLevel = false;
    } else if (e.CompareTag("FinishLine")) {
        Log().Write("Level won!");
        flags.WinLevel = true;
        flags.PlayerDied = false;
    }
    if (e.CompareTag("Star")) {
        ++flags.NrOfStarsCollected;
        Log().Write("Nr. of stars collected: ", flags.NrOfStarsCollected);
    }
}

}  // namespace brasvel
