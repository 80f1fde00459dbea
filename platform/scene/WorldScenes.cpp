// Scene loading: requests by index or name are applied at the end of the frame; the old scene
// goes (persistent entities stay) only once the new file has loaded.
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

std::string World::ActiveSceneName() const {
    const std::string* n = scenes_.NameAt(activeScene_);
    return n ? *n : std::string();
}

bool World::LoadScene(int index) {
    if (!scenes_.NameAt(index)) {
        log_.Warn("Scene index not in the scene list: " + std::to_string(index));
        return false;
    }
    pendingScene_ = index;
    reportedWaiting_ = false;
    return true;
}

bool World::LoadScene(std::string_view name) {
    auto index = scenes_.IndexOf(name);
    if (!index) {
        log_.Warn("Scene not in the scene list: " + std::string(name));
        return false;
    }
    pendingScene_ = *index;
    reportedWaiting_ = false;
    return true;
}

void World::ApplyPendingSceneLoad() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    if (sceneFilesReady_ && !sceneFilesReady_(scenes_.FileAt(index))) {
        if (!reportedWaiting_) log_.Write("Scene waits for its files: " + *scenes_.NameAt(index));
        reportedWaiting_ = true;
        return;
    }
    pendingScene_.reset();
    reportedWaiting_ = false;
    SwapScene(index);
}

bool World::LoadSceneNow(int index) {
    if (!scenes_.NameAt(index)) {
        log_.Warn("Scene index not in the scene list: " + std::to_string(index));
        return false;
    }
    return SwapScene(index);
}

bool World::SwapScene(int index) {
    const std::string file = scenes_.FileAt(index);
    std::string error;
    std::vector<ObjectId> roots;
    if (!loader_->InstantiateSceneFile(file, roots, error)) {
        log_.Warn(error);
        return false;  // the previous scene stays
    }
    // Everything but the survivors and the freshly staged scene goes now.
    std::vector<ObjectId> old;
    for (ObjectId id : creationOrder_) {
        Entity* e = entities_.Get(id);
        if (e && !e->parent_.generation && !e->persistent_ && !e->staged_) old.push_back(id);
    }
    for (ObjectId id : old)
        if (Entity* e = entities_.Get(id)) e->destroying_ = true;
    for (ObjectId id : old)
        if (Entity* e = entities_.Get(id)) DestroyNow(*e);
    destroyQueue_.clear();
    FlushDestroyed();
    activeScene_ = index;
    for (ObjectId id : roots) {
        if (Entity* e = entities_.Get(id)) {
            e->staged_ = false;
            UpdateActive(*e, true);
        }
    }
    for (System* s : systems_) s->SceneLoaded(*this);
    return true;
}

}  // namespace brasvel
