#include "level/LightCollision.h"

#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace brasvel {

LightCollision::SharedFlags& LightCollision::Flags(World& world) {
    return world.State<SharedFlags>();
}

void LightCollision::OnFirstFrame() {
    Flags(GetWorld()) = SharedFlags{};
}

void LightCollision::OnTriggerEnter(Collider& other) {
    const Entity& e = other.GetEntity();
    SharedFlags& flags = Flags(GetWorld());
    // Both flags are assigned on every entry, whatever the tag.
    if (e.CompareTag("Enemy")) {
        Log().Write("Player Died!");
        flags.PlayerDied = true;
    } else {
        flags.PlayerDied = false;
    }
    if (e.CompareTag("FinishLine")) {
        Log().Write("Level won!");
        flags.WinLevel = true;
    } else {
        flags.WinLevel = false;
    }
    if (e.CompareTag("Star")) {
        ++flags.NrOfStarsCollected;
        Log().Write("Nr. of stars collected: ", flags.NrOfStarsCollected);
    }
}

}  // namespace brasvel
