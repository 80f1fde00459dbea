// The entities' side of a scene load: the new file is staged (loaded, inactive), then everything
// but the survivors and the staged scene goes, then the staged scene comes alive.
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace brasvel {

bool World::StageScene(const std::string& file, std::vector<ObjectId>& roots) {
    std::string error;
    if (loader_->InstantiateSceneFile(file, roots, error)) return true;
    log_.Warn(error);
    return false;
}

void World::StartSceneClock() {
    host_.SceneStarted();
    physicsAccumulator_ = 0;
}

void World::EndUnkeptEntities() {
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
}

void World::ActivateStaged(const std::vector<ObjectId>& roots) {
    for (ObjectId id : roots) {
        if (Entity* e = entities_.Get(id)) {
            e->staged_ = false;
            UpdateActive(*e, true);
        }
    }
    for (System* s : systems_) s->SceneLoaded(*this);
}

}  // namespace brasvel
