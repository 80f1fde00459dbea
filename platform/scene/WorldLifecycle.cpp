// Lifecycle: activation, the live state, OnCreate/OnEnable/OnDisable, the first-frame queue,
// and the one hook dispatch every path goes through.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldInternal.h"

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
        if (auto* b = c.AsBehaviour()) StopTasksOf(*b);
    }
}

void World::MakeLive(Component& c) {
    if (c.live_ || !c.enabled_ || !c.entity_->activeInHierarchy_) return;
    c.live_ = true;
    index_->BecameLive(c);
    CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    if (auto* b = c.AsBehaviour(); b && !b->started_) QueueStart(*b);
}

void World::MakeNotLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    index_->StoppedLive(c);
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RunOnCreate(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    CallHook(c, "OnCreate", [&] { c.OnCreate(); });
}

void World::EndComponent(Component& c) {
    if (auto* b = c.AsBehaviour()) StopTasksOf(*b);
    if (c.created_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    components_.Remove(c.id_);
}

void World::QueueStart(Behaviour& b) {
    if (b.queuedForStart_) return;
    b.queuedForStart_ = true;
    startQueue_.push_back(b.Id());
}

void World::RunFirstFrame(Behaviour& b) {
    b.started_ = true;
    // Its class leaves a hook alone: the lists drop it now that it has started.
    if (b.leavesFrame_ || b.leavesPhysicsStep_) hookListsDirty_ = true;
    CallHook(b, "OnFirstFrame", [&] { b.OnFirstFrame(); });
}

void World::RunStartQueue() {
    while (!startQueue_.empty()) {
        ObjectId id = startQueue_.front();
        startQueue_.pop_front();
        auto* c = components_.Get(id);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b) continue;
        b->queuedForStart_ = false;
        if (b->live_ && !b->started_ && !b->entity_->IsDestroying()) RunFirstFrame(*b);
    }
}

void World::HookFailed(Component& c, const char* hook, const char* what) {
    if (what)
        log_.WriteError(c.TypeName() + "." + hook + " failed on '" + c.GetEntity().Name() +
                        "': " + what);
    else
        log_.WriteError(c.TypeName() + "." + hook + " failed on '" + c.GetEntity().Name() + "'");
}

void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(behaviours_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (b && b->live_ && b->started_ && !b->entity_->IsDestroying()) fn(*b);
    }
}

void World::CallOnBehaviours(Entity& e, const char* hook,
                             const std::function<void(Behaviour&)>& fn) {
    // By index: a hook may add components (they have not started, so they are skipped).
    for (size_t i = 0; i < e.components_.size(); ++i) {
        if (e.IsDestroying() || !e.activeInHierarchy_) return;
        Behaviour* b = e.components_[i]->AsBehaviour();
        if (b && b->live_ && b->started_) CallHook(*b, hook, [&] { fn(*b); });
    }
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachLiveBehaviour([&](Behaviour& b) {
        CallHook(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}

bool World::CallOperation(Component& target, std::string_view operation, const MethodArg& arg) {
    const TypeInfo* info = types_.Find(typeid(target));
    auto it = info ? info->methods.find(operation) : decltype(info->methods.end()){};
    if (!info || it == info->methods.end()) {
        log_.Warn(target.TypeName() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    const ArgKind given = std::holds_alternative<int>(arg)           ? ArgKind::Int
                          : std::holds_alternative<std::string>(arg) ? ArgKind::String
                                                                     : ArgKind::None;
    if (given != it->second.arg) {
        log_.Warn(target.TypeName() + "." + std::string(operation) + " takes another argument");
        return false;
    }
    CallHook(target, it->first.c_str(), [&] { it->second.call(target, arg); });
    return true;
}

}  // namespace brasvel
