#include "stage/DisableFollowPlayer.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "stage/FollowPlayer.h"

namespace brasvel {

void DisableFollowPlayer::OnTriggerEnter(Collider& other) {
    if (!other.GetEntity().CompareTag("DisableFollow")) return;
    Entity* camera = CameraObject.Get();
    if (!camera) return;
    if (auto* follow = camera->Get<FollowPlayer>()) follow->SetEnabled(false);
}

}  // namespace brasvel
