#include "stage/RotateFlareHolder.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void RotateFlareHolder::OnFrame() {
    const float dt = Time().deltaTime;
    if (dt == 0) return;
    Entity& e = GetEntity();
    Vec3 a = e.LocalRotation();
    // Each angle kept within one turn, so hours of tumbling lose no precision.
    a.y = std::remainder(a.y + kDegreesY * dt, 360.0f);
    a.x = std::remainder(a.x + kDegreesX * dt, 360.0f);
    a.z = std::remainder(a.z + kDegreesZ * dt, 360.0f);
    e.SetLocalRotation(a);
}

}  // namespace brasvel
