#include "platform/ui/UiRect.h"

#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace brasvel {

void UiCanvas::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Track(*this);
}

}  // namespace brasvel
