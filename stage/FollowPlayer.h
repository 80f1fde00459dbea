// On the camera: follows the character sideways in every physics step, closing a fixed share
// of the distance each step (SmoothSpeed per second). The height is CameraOffset.y alone, so
// the camera never bobs with the character.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class FollowPlayer : public Behaviour {
  public:
    EntityRef TargetToFollow;
    float SmoothSpeed = 3;
    Vec3 CameraOffset;

    static void Describe(ClassTable<FollowPlayer>& t) {
        t.Field<&FollowPlayer::TargetToFollow>()
            .Field<&FollowPlayer::SmoothSpeed>()
            .Field<&FollowPlayer::CameraOffset>();
    }

    void OnPhysicsStep() override;
};

}  // namespace brasvel
