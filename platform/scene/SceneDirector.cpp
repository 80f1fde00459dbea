#include "platform/scene/SceneDirector.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace brasvel {

std::string SceneDirector::ActiveSceneName() const {
    const std::string* n = scenes_.NameAt(activeScene_);
    return n ? *n : std::string();
}

bool SceneDirector::Request(std::optional<int> index, const std::string& refusal) {
    if (!index) {
        world_.Log().Warn(refusal);
        return false;
    }
    pending_ = *index;
    reportedWaiting_ = false;
    return true;
}

bool SceneDirector::LoadScene(int index) {
    return Request(scenes_.NameAt(index) ? std::optional(index) : std::nullopt,
                   "Scene index not in the scene list: " + std::to_string(index));
}

bool SceneDirector::LoadScene(std::string_view name) {
    return Request(scenes_.IndexOf(name), "Scene not in the scene list: " + std::string(name));
}

void SceneDirector::ApplyPendingLoad() {
    if (!pending_) return;
    int index = *pending_;
    if (filesReady_ && !filesReady_(scenes_.FileAt(index))) {
        if (!reportedWaiting_)
            world_.Log().Write("Scene waits for its files: " + *scenes_.NameAt(index));
        reportedWaiting_ = true;
        return;
    }
    pending_.reset();
    reportedWaiting_ = false;
    Swap(index);
}

bool SceneDirector::LoadSceneNow(int index) {
    if (!scenes_.NameAt(index)) {
        world_.Log().Warn("Scene index not in the scene list: " + std::to_string(index));
        return false;
    }
    return Swap(index);
}

bool SceneDirector::Swap(int index) {
    std::vector<ObjectId> roots;
    if (!world_.StageScene(scenes_.FileAt(index), roots)) return false;  // the old scene stays
    world_.EndUnkeptEntities();
    world_.StartSceneClock();
    // Set before the new scene's hooks run: they may ask which scene they are in.
    activeScene_ = index;
    world_.ActivateStaged(roots);
    return true;
}

}  // namespace brasvel
