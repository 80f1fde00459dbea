#include "menus/BackToMenuHelper.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {
void SetPanelActive(const EntityRef& panel, bool active) {
    if (panel) panel->SetActive(active);
}
}  // namespace

void BackToMenuHelper::OnFirstFrame() {
    if (Flags(GetWorld()).StartedPlaying) {
        SetPanelActive(LoadingScreenPanel, false);
        SetPanelActive(MainMenuPanel, false);
        SetPanelActive(ChaptersSelectPanel, true);
    } else {
        // The chapter panel keeps whatever state the scene gave it.
        SetPanelActive(LoadingScreenPanel, true);
        SetPanelActive(MainMenuPanel, true);
    }
}

}  // namespace brasvel
