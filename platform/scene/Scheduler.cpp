// Hook order, hook dispatch, timed tasks and delayed calls.
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/WorldEngine.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

struct Scheduler::TaskEntry {
    TaskId id;
    ObjectId owner;
    Task::Handle handle;
    double dueTime = 0;
    uint64_t minFrame = 0;
    bool running = false;
    bool finished = false;  // returned, failed or stopped: swept at the next safe point
};

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() {
    EndAllTasks();
}

void Scheduler::EndAllTasks() {
    for (auto& t : tasks_)
        if (t->handle) t->handle.destroy();
    tasks_.clear();
}

// ---- hook order -----------------------------------------------------------------------------

void Scheduler::Enlist(const Behaviour& b) {
    behaviours_.push_back(b.Id());
    frameList_.push_back(b.Id());
    stepList_.push_back(b.Id());
}

void Scheduler::QueueStart(Behaviour& b) {
    if (b.queuedForStart_) return;
    b.queuedForStart_ = true;
    startQueue_.push_back(b.Id());
}

void Scheduler::RunFirstFrame(Behaviour& b) {
    b.started_ = true;
    // Its class leaves a hook alone: the lists drop it now that it has started.
    if (b.leavesFrame_ || b.leavesPhysicsStep_) hookListsDirty_ = true;
    CallHook(b, "OnFirstFrame", [&] { b.OnFirstFrame(); });
}

void Scheduler::RunStartQueue() {
    while (!startQueue_.empty()) {
        ObjectId id = startQueue_.front();
        startQueue_.pop_front();
        auto* c = world_.GetComponent(id);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b) continue;
        b->queuedForStart_ = false;
        if (b->live_ && !b->started_ && !b->entity_->IsDestroying()) RunFirstFrame(*b);
    }
}

void Scheduler::RunEachFrame() {
    // frameList_ holds every behaviour that has not started, in update order, so first-frame
    // hooks run here exactly as if every behaviour were visited.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = world_.GetComponent(frameList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || b->entity_->IsDestroying()) continue;
        if (!b->started_) RunFirstFrame(*b);
        if (b->live_ && !b->leavesFrame_) CallHook(*b, "OnFrame", [&] { b->OnFrame(); });
    }
    CompactHookLists();
}

void Scheduler::RunPhysicsStepHooks() {
    const size_t n = stepList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = world_.GetComponent(stepList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || !b->started_ || b->entity_->IsDestroying() || b->leavesPhysicsStep_)
            continue;
        CallHook(*b, "OnPhysicsStep", [&] { b->OnPhysicsStep(); });
    }
    CompactHookLists();
}

void Scheduler::CompactHookLists() {
    if (!hookListsDirty_) return;
    hookListsDirty_ = false;
    auto drop = [&](std::vector<ObjectId>& list, bool Behaviour::*leaves) {
        std::erase_if(list, [&](ObjectId id) {
            Component* c = world_.GetComponent(id);
            Behaviour* b = c ? c->AsBehaviour() : nullptr;
            return !b || (b->started_ && b->*leaves);
        });
    };
    drop(frameList_, &Behaviour::leavesFrame_);
    drop(stepList_, &Behaviour::leavesPhysicsStep_);
}

void Scheduler::DropEnded() {
    std::erase_if(behaviours_, [&](ObjectId id) { return !world_.GetComponent(id); });
    hookListsDirty_ = true;
    CompactHookLists();
    SweepFinishedTasks();
}

// ---- hook dispatch --------------------------------------------------------------------------

void Scheduler::HookFailed(Component& c, const char* hook, const char* what) {
    if (what)
        world_.Log().WriteError(c.TypeName() + "." + hook + " failed on '" + c.GetEntity().Name() +
                                "': " + what);
    else
        world_.Log().WriteError(c.TypeName() + "." + hook + " failed on '" + c.GetEntity().Name() +
                                "'");
}

void Scheduler::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = world_.GetComponent(behaviours_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (b && b->live_ && b->started_ && !b->entity_->IsDestroying()) fn(*b);
    }
}

void Scheduler::CallOnBehaviours(Entity& e, const char* hook,
                                 const std::function<void(Behaviour&)>& fn) {
    // By index: a hook may add components (they have not started, so they are skipped).
    for (size_t i = 0; i < e.components_.size(); ++i) {
        if (e.IsDestroying() || !e.activeInHierarchy_) return;
        Behaviour* b = e.components_[i]->AsBehaviour();
        if (b && b->live_ && b->started_) CallHook(*b, hook, [&] { fn(*b); });
    }
}

void Scheduler::BroadcastApplicationPause(bool paused) {
    ForEachLiveBehaviour([&](Behaviour& b) {
        CallHook(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}

bool Scheduler::CallOperation(Component& target, std::string_view operation, const MethodArg& arg) {
    Logger& log = world_.Log();
    const TypeInfo* info = Engine(world_).Types().Find(typeid(target));
    auto it = info ? info->methods.find(operation) : decltype(info->methods.end()){};
    if (!info || it == info->methods.end()) {
        log.Warn(target.TypeName() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    const ArgKind given = std::holds_alternative<int>(arg)           ? ArgKind::Int
                          : std::holds_alternative<std::string>(arg) ? ArgKind::String
                                                                     : ArgKind::None;
    if (given != it->second.arg) {
        log.Warn(target.TypeName() + "." + std::string(operation) + " takes another argument");
        return false;
    }
    CallHook(target, it->first.c_str(), [&] { it->second.call(target, arg); });
    return true;
}

// ---- tasks and delayed calls ----------------------------------------------------------------

TaskHandle Scheduler::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner.entity_->activeInHierarchy_) {
        world_.Log().Warn("Task not started: '" + owner.GetEntity().Name() + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->handle = task.Release();
    entry->owner = owner.Id();
    TaskEntry& t = *entry;
    t.id = taskIds_.Insert(&t);
    tasks_.push_back(std::move(entry));
    ResumeTask(t);
    return TaskHandle(&world_, t.id);
}

void Scheduler::ResumeTask(TaskEntry& t) {
    t.running = true;
    t.handle.resume();
    t.running = false;
    if (t.handle.done()) {
        if (auto error = t.handle.promise().error) {
            Component* c = world_.GetComponent(t.owner);
            std::string who = c ? c->TypeName() + " on '" + c->GetEntity().Name() + "'" : "a task";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                world_.Log().WriteError("Task of " + who + " failed: " + ex.what());
            } catch (...) {
                world_.Log().WriteError("Task of " + who + " failed");
            }
        }
        t.finished = true;
        return;
    }
    const FrameClock& clock = world_.Time();
    auto& p = t.handle.promise();
    t.minFrame = clock.frame + 1;
    t.dueTime = p.wait == WaitKind::Seconds ? clock.time + p.seconds : clock.time;
    p.wait = WaitKind::None;
}

void Scheduler::RunTasks() {
    const FrameClock& clock = world_.Time();
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskEntry& t = *tasks_[i];
        if (t.finished || clock.frame < t.minFrame || clock.time + kTimeEpsilon < t.dueTime)
            continue;
        ResumeTask(t);
    }
    SweepFinishedTasks();
}

void Scheduler::SweepFinishedTasks() {
    // Their frames are suspended (none is running), so destroying them is safe here.
    std::erase_if(tasks_, [&](std::unique_ptr<TaskEntry>& t) {
        if (!t->finished || t->running) return false;
        t->handle.destroy();
        taskIds_.Remove(t->id);
        return true;
    });
}

bool Scheduler::IsTaskRunning(TaskId id) const {
    TaskEntry* t = taskIds_.Get(id);
    return t && !t->finished;
}

void Scheduler::StopTask(TaskId id) {
    if (TaskEntry* t = taskIds_.Get(id)) t->finished = true;
}

void Scheduler::StopTasksOf(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t->owner == owner.Id()) t->finished = true;
}

size_t Scheduler::RunningTaskCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; });
}

void Scheduler::InvokeLater(Behaviour& owner, std::string_view operation, float seconds) {
    delayedCalls_.push_back({owner.Id(), std::string(operation), world_.Time().time + seconds});
}

void Scheduler::RunDelayedCalls() {
    const double now = world_.Time().time;
    const size_t n = delayedCalls_.size();
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> waiting;
    for (size_t i = 0; i < n; ++i) {
        if (now + kTimeEpsilon >= delayedCalls_[i].dueTime)
            due.push_back(std::move(delayedCalls_[i]));
        else
            waiting.push_back(std::move(delayedCalls_[i]));
    }
    for (size_t i = n; i < delayedCalls_.size(); ++i)
        waiting.push_back(std::move(delayedCalls_[i]));
    delayedCalls_ = std::move(waiting);
    for (auto& call : due) {
        Component* c = world_.GetComponent(call.behaviour);
        if (!c || !c->entity_->activeInHierarchy_ || c->entity_->IsDestroying()) continue;
        CallOperation(*c, call.operation, std::monostate{});
    }
}

// ---- the behaviour's side -------------------------------------------------------------------

TaskHandle Behaviour::StartTask(Task task) {
    return Engine(GetWorld()).Scheduling().StartTask(*this, std::move(task));
}

TaskHandle Behaviour::StartTask(std::string_view routineName) {
    World& w = GetWorld();
    const TypeInfo* info = Engine(w).Types().Find(typeid(*this));
    auto it = info ? info->routines.find(routineName) : decltype(info->routines.end()){};
    if (!info || it == info->routines.end()) {
        w.Log().Warn(TypeName() + " has no routine '" + std::string(routineName) + "'");
        return {};
    }
    return Engine(w).Scheduling().StartTask(*this, it->second(*this));
}

void Behaviour::StopAllTasks() {
    Engine(GetWorld()).Scheduling().StopTasksOf(*this);
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    Engine(GetWorld()).Scheduling().InvokeLater(*this, operation, seconds);
}

Logger& Behaviour::Log() const {
    return GetWorld().Log();
}
const FrameClock& Behaviour::Time() const {
    return GetWorld().Time();
}
PreferencesStore& Behaviour::Prefs() const {
    return GetWorld().Prefs();
}

bool TaskHandle::IsRunning() const {
    return world_ && Engine(*world_).Scheduling().IsTaskRunning(id_);
}
void TaskHandle::Stop() {
    if (world_) Engine(*world_).Scheduling().StopTask(id_);
}
void TaskHandle::Restart() {
    throw std::logic_error("not supported");
}

}  // namespace brasvel
