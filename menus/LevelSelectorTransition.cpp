// The level button's fade-then-load transition. Kept apart from the rest of LevelSelector
// while the Animator's implementation is not in the tree, so that code which only creates or
// reads level buttons links without it.
#include "menus/LevelSelector.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace brasvel {

void LevelSelector::GoToLevel(const std::string& levelName) {
    _sceneToLoadName = levelName;
    StartTask(LoadLevel());
}

Task LevelSelector::LoadLevel() {
    if (TransitionAnimator) {
        Log().Write("YEss!");
        TransitionAnimator->SetTrigger("endSceneFade");
    }
    co_await WaitForSeconds(0.5f);
    // The scene loader refuses names that are not in the scene list.
    GetWorld().LoadScene(_sceneToLoadName);
}

}  // namespace brasvel
