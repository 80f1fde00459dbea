#include "stage/MoveLeftRight.h"

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void MoveLeftRight::OnFrame() {
    _timer += Time().deltaTime;
    Entity& e = GetEntity();
    Vec3 p = e.Position();
    p.x = _track.Next(p.x, SwayOffset(Amplitude, SpeedLeftAndRight, _timer));
    e.SetPosition(p);
}

}  // namespace brasvel
