#include "stage/RotateLeftRight.h"

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void RotateLeftRight::OnFrame() {
    _timer += Time().deltaTime;
    Entity& e = GetEntity();
    Vec3 angles = e.Rotation();
    angles.z = _track.Next(angles.z, RockOffset(Amplitude, Speed, _timer));
    e.SetRotation(angles);
}

}  // namespace brasvel
