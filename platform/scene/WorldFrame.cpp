// One frame: first-frame hooks, pointer phase, fixed physics steps, each-frame hooks, tasks,
// delayed calls, late systems, destruction and a requested scene load, in that order.
#include <algorithm>

#include "platform/scene/World.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

void World::RunFrame(float unscaledDelta) {
    const float dt = std::clamp(unscaledDelta, 0.0f, FrameClock::kMaxDelta);
    clock_.frame++;
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;

    RunStartQueue();
    for (System* s : systems_) s->PointerPhase(*this);

    physicsAccumulator_ += clock_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + kTimeEpsilon >= FrameClock::kFixedStep &&
           steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= FrameClock::kFixedStep;
        ++steps;
        RunPhysicsStepHooks();
        for (System* s : systems_) s->FixedStep(*this, FrameClock::kFixedStep);
    }
    // Never carry a backlog into the next frame.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    RunEachFrame();
    RunTasks();
    RunDelayedCalls();
    for (System* s : systems_) s->LateFrame(*this);

    FlushDestroyed();
    ApplyPendingSceneLoad();
}

void World::RunEachFrame() {
    // frameList_ holds every behaviour that has not started, in update order, so first-frame
    // hooks run here exactly as if every behaviour were visited.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(frameList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || b->entity_->IsDestroying()) continue;
        if (!b->started_) RunFirstFrame(*b);
        if (b->live_ && !b->leavesFrame_) CallHook(*b, "OnFrame", [&] { b->OnFrame(); });
    }
    CompactHookLists();
}

void World::RunPhysicsStepHooks() {
    const size_t n = stepList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(stepList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || !b->started_ || b->entity_->IsDestroying() || b->leavesPhysicsStep_)
            continue;
        CallHook(*b, "OnPhysicsStep", [&] { b->OnPhysicsStep(); });
    }
    CompactHookLists();
}

void World::CompactHookLists() {
    if (!hookListsDirty_) return;
    hookListsDirty_ = false;
    auto drop = [&](std::vector<ObjectId>& list, bool Behaviour::*leaves) {
        std::erase_if(list, [&](ObjectId id) {
            Component* c = components_.Get(id);
            Behaviour* b = c ? c->AsBehaviour() : nullptr;
            return !b || (b->started_ && b->*leaves);
        });
    };
    drop(frameList_, &Behaviour::leavesFrame_);
    drop(stepList_, &Behaviour::leavesPhysicsStep_);
}

}  // namespace brasvel
