#include "drawing/PlayerTouch.h"

#include "platform/Entity.h"
#include "platform/Log.h"

namespace brasvel {

void PlayerTouch::OnPointerPress() {
    Log().Write("Sprite Clicked!");
    if (DrawLineController) DrawLineController->SetActive(false);
}

void PlayerTouch::OnPointerRelease() {
    Log().Write("Sprite Unclicked!");
    if (ParentObject && DrawLineController) DrawLineController->SetActive(true);
}

}  // namespace brasvel
