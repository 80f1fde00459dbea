#include "level/LightCollision.h"

#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"

namespace brasvel {

void LightCollision::OnFirstFrame() {
    NrOfStarsCollected = 0;
    PlayerDied = false;
    WinLevel = false;
}

void LightCollision::OnTriggerEnter(Collider& other) {
    const Entity& e = other.GetEntity();
    // Both flags are assigned on every entry, whatever the tag.
    if (e.CompareTag("Enemy")) {
        Log().Write("Player Died!");
        PlayerDied = true;
    } else {
        PlayerDied = false;
    }
    if (e.CompareTag("FinishLine")) {
        Log().Write("Level won!");
        WinLevel = true;
    } else {
        WinLevel = false;
    }
    if (e.CompareTag("Star")) {
        ++NrOfStarsCollected;
        Log().Write("Nr. of stars collected: ", NrOfStarsCollected);
    }
}

}  // namespace brasvel
