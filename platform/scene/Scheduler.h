// When the World's behaviours run: the order of their hooks (first-frame, each-frame and
// physics-step lists, kept in creation order), the one way any hook is called, timed tasks
// (coroutines owned by a behaviour) and delayed calls by name. The World runs its parts at
// their points of the frame; the engine reaches it through WorldEngine::Scheduling().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Task.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class Entity;
class World;

class Scheduler {
  public:
    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The one way a hook of any component runs: a failure (an exception) ends that hook's run
    // and is logged with the class, the hook and the entity; the frame goes on.
    // Inline, with the failure path out of line: a drawn piece alone runs several hooks.
    template <class F>
    void CallHook(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            HookFailed(c, hook, ex.what());
        } catch (...) {
            HookFailed(c, hook, nullptr);
        }
    }
    // Calls `fn` on every live, started behaviour in update order (not through CallHook).
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);
    // Calls `fn` on the live, started behaviours of one entity (contact and pointer hooks),
    // through CallHook; stops once the entity is on its way out or inactive.
    void CallOnBehaviours(Entity& entity, const char* hook,
                          const std::function<void(Behaviour&)>& fn);
    void BroadcastApplicationPause(bool paused);
    // Calls a registered operation by name with its argument; false (and a log line) when the
    // behaviour has no such operation or the argument is of the wrong kind.
    bool CallOperation(Component& target, std::string_view operation, const MethodArg& arg);

    // Runs the task's first step now, up to its first wait; none for an inactive owner.
    TaskHandle StartTask(Behaviour& owner, Task task);
    bool IsTaskRunning(TaskId id) const;
    void StopTask(TaskId id);
    void StopTasksOf(const Behaviour& owner);
    size_t RunningTaskCount() const;
    // Calls `operation` on `owner` after `seconds` of scaled time (skipped if it is inactive
    // or on its way out by then).
    void InvokeLater(Behaviour& owner, std::string_view operation, float seconds);

  private:
    // The World feeds it its behaviours and runs its parts of the frame.
    friend class World;
    struct TaskEntry;
    struct DelayedCall {
        ObjectId behaviour;
        std::string operation;
        double dueTime;
    };

    // A new behaviour joins the update order (and both hook lists until it has started).
    void Enlist(const Behaviour& b);
    void QueueStart(Behaviour& b);
    // First-frame hooks of the behaviours that became live since the last run.
    void RunStartQueue();
    void RunEachFrame();
    void RunPhysicsStepHooks();
    void RunTasks();
    void RunDelayedCalls();
    // After destruction: the ended behaviours leave the lists, finished tasks go.
    void DropEnded();
    // Frees every task without resuming it (the World is ending).
    void EndAllTasks();

    void RunFirstFrame(Behaviour& b);
    void CompactHookLists();
    void ResumeTask(TaskEntry& t);
    void SweepFinishedTasks();
    // Logs a hook's failure; `what` is null for an exception that is not a std::exception.
    void HookFailed(Component& c, const char* hook, const char* what);

    World& world_;
    std::vector<ObjectId> behaviours_;  // update order; compacted at the end of the frame
    // The same order, less the started behaviours whose class leaves OnFrame (OnPhysicsStep)
    // alone: only these are visited each frame (step).
    std::vector<ObjectId> frameList_;
    std::vector<ObjectId> stepList_;
    bool hookListsDirty_ = false;
    std::deque<ObjectId> startQueue_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    SlotMap<TaskEntry, TaskId> taskIds_;
    std::vector<DelayedCall> delayedCalls_;
};

}  // namespace brasvel
