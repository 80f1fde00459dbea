// One frame: first-frame hooks, pointer phase, fixed physics steps, each-frame hooks, tasks,
// delayed calls, late systems, destruction and a requested scene load, in that order.
#include "platform/scene/World.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

void World::RunFrame(float unscaledDelta) {
    host_.AdvanceClock(unscaledDelta);
    scheduler_.RunStartQueue();
    for (System* s : systems_) s->PointerPhase(*this);

    physicsAccumulator_ += host_.Time().deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + kTimeEpsilon >= FrameClock::kFixedStep &&
           steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= FrameClock::kFixedStep;
        ++steps;
        scheduler_.RunPhysicsStepHooks();
        for (System* s : systems_) s->FixedStep(*this, FrameClock::kFixedStep);
    }
    // Never carry a backlog into the next frame.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    scheduler_.RunEachFrame();
    scheduler_.RunTasks();
    scheduler_.RunDelayedCalls();
    for (System* s : systems_) s->LateFrame(*this);

    FlushDestroyed();
    director_.ApplyPendingLoad();
}

}  // namespace brasvel
