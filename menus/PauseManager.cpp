#include "menus/PauseManager.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

bool PauseManager::LevelOver() const {
    const LevelManager* level = Level.Get();
    return level && level->IsOver();
}

bool PauseManager::IsPaused() const {
    return PausePanel && PausePanel->ActiveSelf();
}

void PauseManager::OnFrame() {
    if (UiButton* button = PauseButton.Get()) button->SetInteractable(!LevelOver());
    if (!GetWorld().BackPressed()) return;
    // The back key opens the pause panel, and closes it again.
    if (IsPaused())
        ContinueGame();
    else
        PauseGame();
}

void PauseManager::OnApplicationPause(bool paused) {
    // Coming back leaves the panel open: the player continues when ready.
    if (paused) PauseGame();
}

void PauseManager::PauseGame() {
    if (LevelOver()) return;
    GetWorld().SetTimeScale(0);
    if (PausePanel) PausePanel->SetActive(true);
}

void PauseManager::ContinueGame() {
    GetWorld().SetTimeScale(1);
    if (PausePanel) PausePanel->SetActive(false);
}

}  // namespace brasvel
