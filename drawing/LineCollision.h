// Sits on every piece of a drawn line. The first contact of the character with any piece
// raises CharacterCollidedWithLine and removes the whole line (and a straight stroke's end
// caps), so a line serves for exactly one bounce; a copy of its look fades out from the hit
// (LineFade).
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class World;

class LineCollision : public Behaviour {
  public:
    // Raised on a character contact; the drawing behaviours react to it and clear it.
    struct SharedFlags {
        bool CharacterCollidedWithLine = false;
    };
    static SharedFlags& Flags(World& world);

    void OnCollisionBegin(Collider& other) override;
};

}  // namespace brasvel
