#include "stage/MoveUpDown.h"

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void MoveUpDown::OnFrame() {
    _timer += Time().deltaTime;
    Entity& e = GetEntity();
    Vec3 p = e.Position();
    p.y = _track.Next(p.y, SwayOffset(Amplitude, SpeedUpDown, _timer));
    e.SetPosition(p);
}

}  // namespace brasvel
