// Timed tasks (coroutines owned by a behaviour) and delayed calls by name.
#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/scene/WorldInternal.h"

namespace brasvel {

TaskHandle World::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner.entity_->activeInHierarchy_) {
        log_.Warn("Task not started: '" + owner.GetEntity().Name() + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->handle = task.Release();
    entry->owner = owner.Id();
    TaskEntry& t = *entry;
    t.id = taskIds_.Insert(&t);
    tasks_.push_back(std::move(entry));
    ResumeTask(t);
    return TaskHandle(this, t.id);
}

void World::ResumeTask(TaskEntry& t) {
    t.running = true;
    t.handle.resume();
    t.running = false;
    if (t.handle.done()) {
        if (auto error = t.handle.promise().error) {
            Component* c = components_.Get(t.owner);
            std::string who = c ? c->TypeName() + " on '" + c->GetEntity().Name() + "'" : "a task";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                log_.WriteError("Task of " + who + " failed: " + ex.what());
            } catch (...) {
                log_.WriteError("Task of " + who + " failed");
            }
        }
        t.finished = true;
        return;
    }
    auto& p = t.handle.promise();
    t.minFrame = clock_.frame + 1;
    t.dueTime = p.wait == WaitKind::Seconds ? clock_.time + p.seconds : clock_.time;
    p.wait = WaitKind::None;
}

void World::RunTasks() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskEntry& t = *tasks_[i];
        if (t.finished || clock_.frame < t.minFrame || clock_.time + kTimeEpsilon < t.dueTime)
            continue;
        ResumeTask(t);
    }
    SweepFinishedTasks();
}

void World::SweepFinishedTasks() {
    // Their frames are suspended (none is running), so destroying them is safe here.
    std::erase_if(tasks_, [&](std::unique_ptr<TaskEntry>& t) {
        if (!t->finished || t->running) return false;
        t->handle.destroy();
        taskIds_.Remove(t->id);
        return true;
    });
}

bool World::IsTaskRunning(TaskId id) const {
    TaskEntry* t = taskIds_.Get(id);
    return t && !t->finished;
}

void World::StopTask(TaskId id) {
    if (TaskEntry* t = taskIds_.Get(id)) t->finished = true;
}

void World::StopTasksOf(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t->owner == owner.Id()) t->finished = true;
}

size_t World::RunningTaskCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; });
}

void World::InvokeLater(Behaviour& owner, std::string_view operation, float seconds) {
    delayedCalls_.push_back({owner.Id(), std::string(operation), clock_.time + seconds});
}

void World::RunDelayedCalls() {
    const size_t n = delayedCalls_.size();
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> waiting;
    for (size_t i = 0; i < n; ++i) {
        if (clock_.time + kTimeEpsilon >= delayedCalls_[i].dueTime)
            due.push_back(std::move(delayedCalls_[i]));
        else
            waiting.push_back(std::move(delayedCalls_[i]));
    }
    for (size_t i = n; i < delayedCalls_.size(); ++i)
        waiting.push_back(std::move(delayedCalls_[i]));
    delayedCalls_ = std::move(waiting);
    for (auto& call : due) {
        Component* c = components_.Get(call.behaviour);
        if (!c || !c->entity_->activeInHierarchy_ || c->entity_->IsDestroying()) continue;
        CallOperation(*c, call.operation, std::monostate{});
    }
}

TaskHandle Behaviour::StartTask(Task task) {
    return Engine(GetWorld()).StartTask(*this, std::move(task));
}

TaskHandle Behaviour::StartTask(std::string_view routineName) {
    World& w = GetWorld();
    const TypeInfo* info = Engine(w).Types().Find(typeid(*this));
    auto it = info ? info->routines.find(routineName) : decltype(info->routines.end()){};
    if (!info || it == info->routines.end()) {
        w.Log().Warn(TypeName() + " has no routine '" + std::string(routineName) + "'");
        return {};
    }
    return Engine(w).StartTask(*this, it->second(*this));
}

void Behaviour::StopAllTasks() {
    Engine(GetWorld()).StopTasksOf(*this);
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    Engine(GetWorld()).InvokeLater(*this, operation, seconds);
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
    return world_ && Engine(*world_).IsTaskRunning(id_);
}
void TaskHandle::Stop() {
    if (world_) Engine(*world_).StopTask(id_);
}
void TaskHandle::Restart() {
    throw std::logic_error("not supported");
}

}  // namespace brasvel
