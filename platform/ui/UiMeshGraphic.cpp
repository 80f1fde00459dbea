#include "platform/ui/UiMeshGraphic.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void UiMeshGraphic::Rebuild() {
    dirty_ = false;
    mesh_.Clear();
    if (!IsLive()) return;
    GetWorld().CallOnBehaviours(GetEntity(), "OnUiMeshRebuild",
                                [this](Behaviour& b) { b.OnUiMeshRebuild(mesh_); });
}

}  // namespace brasvel
