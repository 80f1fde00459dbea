// Destruction: entities and components go at the end of the frame (or after a delay), children
// with their parent, each component's OnDestroy once.
#include <algorithm>
#include <iterator>

#include "platform/scene/World.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

void World::Destroy(EntityRef ref, float seconds) {
    Entity* e = ref.Get();
    if (!e) return;
    if (seconds > 0) {
        timedDestroys_.push_back({e->id_, host_.Time().time + seconds});
        return;
    }
    if (e->destroying_) return;
    // Only the entity is marked: its subtree reads the mark through it, so destroying a line
    // of thousands of pieces does not visit each piece twice. One destroyed in its own right
    // under a dying parent is queued too: it goes even if it is moved out before the end.
    e->destroying_ = true;
    destroyQueue_.push_back(e->id_);
}

void World::DestroyComponent(Component& component) {
    if (std::find(componentRemovals_.begin(), componentRemovals_.end(), &component) ==
        componentRemovals_.end())
        componentRemovals_.push_back(&component);
}

void World::FlushDestroyed() {
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> keep;
        for (auto& d : timedDestroys_) {
            if (host_.Time().time + kTimeEpsilon >= d.dueTime)
                Destroy(EntityRef(this, d.entity));
            else if (entities_.Get(d.entity))
                keep.push_back(d);
        }
        timedDestroys_ = std::move(keep);
    }
    while (!componentRemovals_.empty()) {
        Component* c = componentRemovals_.back();
        componentRemovals_.pop_back();
        if (!components_.Get(c->id_)) continue;
        Entity& e = *c->entity_;
        MakeNotLive(*c);
        EndComponent(*c);
        std::erase_if(e.components_, [&](auto& p) { return p.get() == c; });
        anyDestroyed_ = true;
    }
    const bool anyEntity = !destroyQueue_.empty();
    while (!destroyQueue_.empty()) {
        ObjectId id = destroyQueue_.back();
        destroyQueue_.pop_back();
        if (Entity* e = entities_.Get(id)) DestroyNow(*e);
    }
    if (anyEntity)
        for (System* s : systems_) s->DestructionDone(*this);
    if (anyDestroyed_) {
        anyDestroyed_ = false;
        scheduler_.DropEnded();
        std::erase_if(creationOrder_, [&](ObjectId id) { return !entities_.Get(id); });
    }
    index_->Compact();
}

void World::DestroyNow(Entity& e) {
    e.destroying_ = true;
    // Newest child first: each one then leaves from the end of its parent's list, and its
    // physics fixtures from the front of Box2D's (newest first), so a line of thousands of
    // pieces goes in linear time instead of quadratic. The list is walked as it shrinks, not
    // copied; a child that a hook makes on the way is in the dying subtree and goes too.
    while (!e.children_.empty()) {
        const ObjectId last = e.children_.back();
        if (Entity* c = entities_.Get(last)) DestroyNow(*c);
        if (!e.children_.empty() && e.children_.back() == last) e.children_.pop_back();
    }
    if (e.activeInHierarchy_) {
        e.activeInHierarchy_ = false;
        Deactivate(e);
    }
    for (auto& c : e.components_) EndComponent(*c);
    if (Entity* parent = entities_.Get(e.parent_)) {
        // Searched from the end, where a child destroyed with its parent is (see above).
        auto& siblings = parent->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), e.id_);
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    }
    const ObjectId id = e.id_;
    entities_.Remove(id);
    --entityCount_;
    anyDestroyed_ = true;
    entityStore_.Erase(id.index);  // ends `e`
}

}  // namespace brasvel
