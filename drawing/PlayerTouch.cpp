#include "drawing/PlayerTouch.h"

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

PlayerTouch::SharedFlags& PlayerTouch::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void PlayerTouch::OnPointerPress() {
    Log().Write("Sprite Clicked!");
    Flags(GetWorld()).PressFrame = Time().frame;
    if (DrawLineController) DrawLineController->SetActive(false);
}

void PlayerTouch::OnPointerRelease() {
    Log().Write("Sprite Unclicked!");
    if (ParentObject && DrawLineController) DrawLineController->SetActive(true);
}

}  // namespace brasvel
