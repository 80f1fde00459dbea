// Lifecycle: activation, the live state, OnCreate/OnEnable/OnDisable; a behaviour that becomes
// live joins the first-frame queue.
#include "platform/scene/World.h"

namespace brasvel {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& w = GetWorld();
    if (enabled && entity_->ActiveInHierarchy())
        w.MakeLive(*this);
    else if (!enabled)
        w.MakeNotLive(*this);
}

void World::UpdateActive(Entity& e, bool parentActive) {
    const bool active = e.activeSelf_ && parentActive && !e.staged_;
    if (active == e.activeInHierarchy_) return;
    e.activeInHierarchy_ = active;
    if (active)
        Activate(e);
    else
        Deactivate(e);
    const std::vector<ObjectId> children = e.children_;
    for (ObjectId id : children) {
        Entity* c = entities_.Get(id);
        if (c && c->parent_ == e.id_) UpdateActive(*c, e.activeInHierarchy_);
    }
}

void World::Activate(Entity& e) {
    for (size_t i = 0; i < e.components_.size() && e.activeInHierarchy_; ++i) {
        Component& c = *e.components_[i];
        RunOnCreate(c);
        if (e.activeInHierarchy_) MakeLive(c);
    }
}

void World::Deactivate(Entity& e) {
    for (size_t i = 0; i < e.components_.size(); ++i) {
        Component& c = *e.components_[i];
        MakeNotLive(c);
        if (auto* b = c.AsBehaviour()) scheduler_.StopTasksOf(*b);
    }
}

void World::MakeLive(Component& c) {
    if (c.live_ || !c.enabled_ || !c.entity_->activeInHierarchy_) return;
    c.live_ = true;
    index_->BecameLive(c);
    scheduler_.CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    if (auto* b = c.AsBehaviour(); b && !b->started_) scheduler_.QueueStart(*b);
}

void World::MakeNotLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    index_->StoppedLive(c);
    scheduler_.CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RunOnCreate(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    scheduler_.CallHook(c, "OnCreate", [&] { c.OnCreate(); });
}

void World::EndComponent(Component& c) {
    if (auto* b = c.AsBehaviour()) scheduler_.StopTasksOf(*b);
    if (c.created_) scheduler_.CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    components_.Remove(c.id_);
}

}  // namespace brasvel
