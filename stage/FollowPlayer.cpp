#include "stage/FollowPlayer.h"

#include <algorithm>

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void FollowPlayer::OnPhysicsStep() {
    const Entity* target = TargetToFollow.Get();
    if (!target) return;
    const Vec3 p = target->Position();
    const Vec3 desired{p.x + CameraOffset.x, CameraOffset.y, p.z + CameraOffset.z};
    // The step's own length: this runs once per fixed step, whatever the frame's delta.
    const float t = std::clamp(SmoothSpeed * FrameClock::kFixedStep, 0.0f, 1.0f);
    Entity& camera = GetEntity();
    const Vec3 c = camera.Position();
    camera.SetPosition(c + (desired - c) * t);
}

}  // namespace brasvel
