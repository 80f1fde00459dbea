#include "platform/ui/UiMeshGraphic.h"

#include "platform/Behaviour.h"
#include "platform/Entity.h"
#include "platform/World.h"

namespace brasvel {

void UiMeshGraphic::Rebuild() {
    dirty_ = false;
    mesh_.Clear();
    if (!IsLive()) return;
    GetWorld().CallOnBehaviours(GetEntity(), "OnUiMeshRebuild",
                                [this](Behaviour& b) { b.OnUiMeshRebuild(mesh_); });
}

}  // namespace brasvel
