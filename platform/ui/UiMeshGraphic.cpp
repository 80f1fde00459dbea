#include "platform/ui/UiMeshGraphic.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {

void UiMeshGraphic::Rebuild() {
    dirty_ = false;
    mesh_.Clear();
    if (!IsLive()) return;
    Engine(GetWorld())
        .Scheduling()
        .CallOnBehaviours(GetEntity(), "OnUiMeshRebuild",
                          [this](Behaviour& b) { b.OnUiMeshRebuild(mesh_); });
}

}  // namespace brasvel
