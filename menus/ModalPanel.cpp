#include "menus/ModalPanel.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void ModalPanel::OnFrame() {
    if (_closeNextFrame) {
        Close();
        return;
    }
    if (CloseOnBack && GetWorld().BackPressed()) _closeNextFrame = true;
}

void ModalPanel::Close() {
    GetEntity().SetActive(false);
}

}  // namespace brasvel
