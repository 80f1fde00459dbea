#include "stage/RotateObject.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void RotateObject::OnFrame() {
    const float turn = RotationSpeed * Time().deltaTime * float(Direction);
    if (turn == 0) return;
    Entity& e = GetEntity();
    Vec3 angles = e.LocalRotation();
    // Kept within one turn: an angle that grew for hours would lose its fine steps.
    angles.z = std::remainder(angles.z + turn, 360.0f);
    e.SetLocalRotation(angles);
}

}  // namespace brasvel
