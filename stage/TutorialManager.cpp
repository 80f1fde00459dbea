#include "stage/TutorialManager.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void TutorialManager::OnTriggerEnter(Collider&) {
    Entity& self = GetEntity();
    if (self.IsDestroying()) return;  // a second entry in the same step
    if (Entity* hint = ObjectToActivate.Get()) hint->SetActive(true);
    GetWorld().Destroy(self.Ref());
}

}  // namespace brasvel
