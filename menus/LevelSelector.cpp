#include "menus/LevelSelector.h"

#include <stdexcept>
#include <string>

#include "frame/PrefKeys.h"
#include "frame/Toast.h"
#include "level/BestReplays.h"
#include "level/WatchSession.h"
#include "menus/LevelWatchToggle.h"
#include "menus/ReplayExporter.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

void LevelSelector::OnFirstFrame() {
    // Default 1: on a fresh install level 1 is the only open one.
    _maxLevelReached = Prefs().GetInt(PrefKeys::MaxLevelReached, 1);
    auto* button = GetEntity().Get<UiButton>();
    if (!button) throw std::runtime_error("a level button needs a UiButton on its entity");
    const bool open = _maxLevelReached >= ButtonId;
    button->SetInteractable(open);
    auto* image = GetEntity().Get<UiImage>();
    if (!image) throw std::runtime_error("a level button needs a UiImage on its entity");
    image->SetSprite(open ? UnlockedSprite : LockedNormalSprite);

    // Winning level N stores N + 1 as the highest level reached, so a level below it was won,
    // whatever its stars.
    const bool won = IsWon();
    if (LockIcon) LockIcon->SetActive(!open);
    for (const EntityRef& e : OpenOnly)
        if (e) e->SetActive(open);
    if (PlayedBadge) PlayedBadge->SetActive(won);
    if (won) image->Tint = PlayedColor;
    _replayKept = open && BestReplays::Exists(GetWorld().DataDir(), ButtonId);
    OnFrame();
}

void LevelSelector::OnFrame() {
    // Exporting marks the same levels: those with a replay to export.
    const LevelWatchToggle::SharedFlags& mode = LevelWatchToggle::Flags(GetWorld());
    const bool badge = _replayKept && (mode.Watching || mode.Exporting);
    if (WatchBadge && WatchBadge->ActiveSelf() != badge) WatchBadge->SetActive(badge);
    // The badge takes the won tick's place.
    const bool tick = IsWon() && !badge;
    if (PlayedBadge && _replayKept && PlayedBadge->ActiveSelf() != tick)
        PlayedBadge->SetActive(tick);
}

std::string LevelSelector::LockedReason(int buttonId, int nextToPlay) {
    const std::string level = "level " + std::to_string(buttonId);
    if (buttonId <= 1) return "Level 1 is always open";
    // Each win opens the level after it, so every level from the next one to play up to the
    // one before this button must be finished.
    if (nextToPlay >= buttonId - 1 || nextToPlay < 1)
        return "Finish level " + std::to_string(buttonId - 1) + " to open " + level;
    return "Finish levels " + std::to_string(nextToPlay) + " to " + std::to_string(buttonId - 1) +
           " to open " + level;
}

void LevelSelector::ShowLockedReason() {
    Toast::Show(GetWorld(), LockedReason(ButtonId, _maxLevelReached));
}

void LevelSelector::GoToLevel(const std::string& levelName) {
    if (LevelWatchToggle::Flags(GetWorld()).Exporting) {
        ReplayExporter::ExportKept(GetWorld(), ButtonId);
        return;
    }
    if (LevelWatchToggle::Flags(GetWorld()).Watching) {
        if (!_replayKept) {
            Toast::Show(GetWorld(), "No replay of level " + std::to_string(ButtonId) + " yet");
            return;
        }
        WatchSession::WatchBest(GetWorld(), ButtonId);
        return;
    }
    _sceneToLoadName = levelName;
    StartTask(LoadLevel());
}

void LevelSelector::ResetCurrentLevel(const std::string& levelToResetName) {
    GetWorld().LoadScene(levelToResetName);
}

void LevelSelector::GoToMainMenu() {
    GetWorld().LoadScene(_loadingSceneName);
}

Task LevelSelector::LoadLevel() {
    if (TransitionAnimator) {
        Log().Write("YEss!");
        _fading = TransitionAnimator->SetTrigger("endSceneFade");
    }
    co_await WaitForSeconds(0.5f);
    _fading = false;
    // The scene loader refuses names that are not in the scene list.
    if (!GetWorld().LoadScene(_sceneToLoadName) && TransitionAnimator) TransitionAnimator->Rewind();
}

void LevelSelector::OnDisable() {
    // Switched off before its level loads: the task is over, and the fade must not outlive it.
    if (!_fading) return;
    _fading = false;
    if (TransitionAnimator) TransitionAnimator->Rewind();
}

}  // namespace brasvel
