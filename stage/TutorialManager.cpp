#include "stage/TutorialManager.h"

#include "platform/Entity.h"
#include "platform/World.h"

namespace brasvel {

void TutorialManager::OnTriggerEnter(Collider&) {
    Entity& self = GetEntity();
    if (self.IsDestroying()) return;  // a second entry in the same step
    if (Entity* hint = ObjectToActivate.Get()) hint->SetActive(true);
    GetWorld().Destroy(self.Ref());
}

}  // namespace brasvel
