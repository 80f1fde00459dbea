// A game behaviour: a component with the host's hooks. The host calls each hook only while the
// behaviour is enabled and its entity active; OnFirstFrame runs once before the first OnFrame.
// Timed tasks (coroutines) and delayed calls started here belong to this behaviour.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"

namespace brasvel {

class Collider;
class Logger;
struct FrameClock;
class PreferencesStore;
struct PostProcessImage;
class UiMesh;

// A started task; Stop ends it early. Restart always fails: a task cannot be rewound.
class TaskHandle {
  public:
    TaskHandle() = default;
    TaskHandle(World* world, TaskId id) : world_(world), id_(id) {}
    bool IsRunning() const;
    void Stop();
    [[noreturn]] void Restart();  // throws std::logic_error("not supported")

  private:
    World* world_ = nullptr;
    TaskId id_;
};

class Behaviour : public Component {
  public:
    Behaviour* AsBehaviour() override { return this; }

    // Hooks. Each runs inside the frame loop; an exception ends that hook's run and is logged.
    virtual void OnFirstFrame() {}
    // A class that does not override these two is never called for them: whether it does is
    // known from its type when an instance is made, so thousands of behaviours that only wait
    // for contacts cost nothing each frame. An override may call the base's (it does nothing).
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerLeave(Collider& /*other*/) {}
    virtual void OnCollisionBegin(Collider& /*other*/) {}
    virtual void OnPointerPress() {}
    virtual void OnPointerRelease() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnPostProcess(PostProcessImage& /*image*/) {}
    virtual void OnUiMeshRebuild(UiMesh& /*mesh*/) {}

    // Runs the task's first step now, up to its first wait.
    TaskHandle StartTask(Task task);
    // Starts a routine registered by name in the class table.
    TaskHandle StartTask(std::string_view routineName);
    void StopAllTasks();
    // Calls a registered operation of this behaviour by name after `seconds` of scaled time.
    // Every request is its own call: requests made every frame pile up.
    void Invoke(std::string_view operation, float seconds);

    bool HasStarted() const { return started_; }

    // Whether T, or a class between it and Behaviour, overrides the hook: &T::OnFrame names
    // the last class that declares it.
    template <class T>
    static constexpr bool kOverridesOnFrame =
        !std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
    template <class T>
    static constexpr bool kOverridesOnPhysicsStep =
        !std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;

  protected:
    Logger& Log() const;
    const FrameClock& Time() const;
    PreferencesStore& Prefs() const;

  private:
    friend class World;
    friend class Entity;
    friend class Scheduler;
    // Called by Entity on each behaviour it makes, with its static type.
    template <class T>
    void NoteOverrides() {
        leavesFrame_ = !kOverridesOnFrame<T>;
        leavesPhysicsStep_ = !kOverridesOnPhysicsStep<T>;
    }
    bool started_ = false;
    bool queuedForStart_ = false;
    bool leavesFrame_ = false;        // its class does not override OnFrame
    bool leavesPhysicsStep_ = false;  // nor OnPhysicsStep
};

}  // namespace brasvel
