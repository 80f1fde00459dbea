// An engine subsystem (input, UI, physics, rendering, audio) plugged into the World's frame.
// The World calls each phase on every system in ascending Order(), at fixed points of the frame.
#pragma once

namespace brasvel {

class World;
class Component;

class System {
  public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }

    // After the first-frame hooks: UI controls take the pointer first, then entities.
    virtual void PointerPhase(World&) {}
    // One fixed physics step of `step` seconds, contacts dispatched after it.
    virtual void FixedStep(World&, float /*step*/) {}
    // After the each-frame hooks, tasks and delayed calls: animation, particles, layout.
    virtual void LateFrame(World&) {}
    // A scene finished loading (its entities exist and are active).
    virtual void SceneLoaded(World&) {}
    // The entities and components due for destruction this frame are gone.
    virtual void DestructionDone(World&) {}
};

}  // namespace brasvel
