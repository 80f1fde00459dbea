// On the character: entering a zone tagged "DisableFollow" switches the camera's FollowPlayer
// off, so the camera stays where it is from then on (a reload of the scene brings it back).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class DisableFollowPlayer : public Behaviour {
  public:
    EntityRef CameraObject;  // the camera entity carrying FollowPlayer

    static void Describe(ClassTable<DisableFollowPlayer>& t) {
        t.Field<&DisableFollowPlayer::CameraObject>();
    }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brasvel
