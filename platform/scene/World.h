// The World holds every live entity, runs one frame of the hosting contract (hooks, timed
// tasks, delayed calls, delayed destruction, physics steps) and loads scenes. Frame order:
//   1. first-frame hooks of behaviours that have not started
//   2. pointer phase (UI controls first, then pointer hooks over entities)
//   3. fixed physics steps from an accumulator: OnPhysicsStep hooks, step, contact hooks
//   4. each-frame hooks (a behaviour that has not started gets its first-frame hook first)
//   5. timed tasks that are due, then delayed calls that are due
//   6. late systems (animation, particles), then destruction, then a requested scene load
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Random.h"
#include "platform/core/SlotStorage.h"
#include "platform/io/SceneList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/ComponentIndex.h"
#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/PointerFrame.h"
#include "platform/scene/System.h"
#include "platform/scene/WorldContext.h"

namespace brasvel {

class BlockPool;
class Logger;
class PreferencesStore;
class SceneLoader;

class World {
  public:
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // What the game reads of its run.
    Logger& Log() const { return log_; }
    const FrameClock& Time() const { return clock_; }
    void SetTimeScale(float scale);
    PreferencesStore& Prefs() const;
    bool HasPrefs() const { return prefs_ != nullptr; }
    Random& Rand() { return random_; }
    const std::filesystem::path& AssetsRoot() const { return assetsRoot_; }
    // The application's persistent data folder (saved files); empty until the host sets it.
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // False while another running copy of the game owns the data folder: nothing may be written
    // there, only read.
    bool DataFolderWritable() const { return dataFolderWritable_; }
    // Ask right before writing into the data folder: true when this copy may write there now.
    // The host makes the folder again if it was removed, as long as no other copy took it.
    bool ClaimDataFolder() { return claimDataFolder_ ? claimDataFolder_() : dataFolderWritable_; }

    // The primary pointer of this frame, filled by the input system before the frame runs.
    const PointerFrame& Pointer() const { return pointer_; }
    // The phone's back key (Escape on a desktop) went down this frame.
    bool BackPressed() const { return backPressed_; }
    // The game asks the host to end the program after this frame (the player chose to quit).
    void RequestQuit() { quitRequested_ = true; }
    // Screen (window drawable) size in pixels.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // Pixels at each edge of the screen that controls keep clear of (notches, rounded corners).
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    const Insets& SafeInsets() const { return safeInsets_; }

    // The objects the World has one of each (shared flags, tables, outside-service clients,
    // systems): see WorldContext.h. They last the whole run, across scene loads.
    WorldContext& Context() { return context_; }
    const WorldContext& Context() const { return context_; }

    // The live components that are (or derive from) T, in creation order, without walking the
    // entities. The first query for a T makes its list; after that it costs nothing to keep.
    template <class T>
    LiveList<T> All() const {
        return LiveList<T>(index_->List(
            typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }, *this));
    }

    // Entities.
    EntityRef CreateEntity(std::string name, EntityRef parent = {});
    Entity* GetEntity(ObjectId id) const { return entities_.Get(id); }
    Component* GetComponent(ObjectId id) const { return components_.Get(id); }
    // Active entities only, like a player would see them.
    EntityRef Find(std::string_view name) const;
    EntityRef FindWithTag(std::string_view tag) const;
    std::vector<EntityRef> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const;
    template <class T>
    std::vector<T*> FindComponents() const;
    // Every entity, in creation order (roots and children).
    void ForEachEntity(const std::function<void(Entity&)>& fn) const;
    size_t EntityCount() const { return entityCount_; }

    // Destroys the entity and its children at the end of this frame, or after `seconds` of
    // scaled time.
    void Destroy(EntityRef entity, float seconds = 0);
    void DestroyComponent(Component& component);
    // Copies a template under `parent` (or at the top level) at a world position and rotation.
    EntityRef Instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation = {},
                          EntityRef parent = {});
    EntityRef Instantiate(const TemplateRef& tmpl) { return Instantiate(tmpl, {}, {}, {}); }
    // Copies a template under `parent`, keeping the template's own placement as its local one.
    EntityRef InstantiateLocal(const TemplateRef& tmpl, EntityRef parent);
    // The entity's root survives every later scene load.
    void MarkSurvivesSceneLoad(Entity& entity);

    // Scenes. A load happens at the end of the frame; a name or index not in the scene list is
    // refused with a log line. Returns whether the request was accepted.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    int ActiveSceneIndex() const { return activeScene_; }
    std::string ActiveSceneName() const;
    const SceneList& Scenes() const { return scenes_; }

  protected:
    // The engine's side of the World: the host, the systems, the engine's components and the
    // tests reach it through WorldEngine (WorldEngine.h), which the game never includes. Only a
    // WorldEngine is ever made, so every World is one.
    World(Logger& log, TypeRegistry& types, std::filesystem::path assetsRoot);

    // Where components added at run time get their memory.
    BlockPool& Blocks() { return *blocks_; }
    TypeRegistry& Types() const { return types_; }
    void SetPrefs(PreferencesStore* prefs) { prefs_ = prefs; }
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    void SetDataFolderWritable(bool writable) { dataFolderWritable_ = writable; }
    void SetDataFolderClaim(std::function<bool()> claim) { claimDataFolder_ = std::move(claim); }
    SceneList& EditScenes() { return scenes_; }
    // Positions are kept within the screen: a pointer off the glass (a replay, a window edge)
    // must not reach the game as a place no finger can be.
    void SetPointer(const PointerFrame& p);
    void SetBackPressed(bool pressed) { backPressed_ = pressed; }
    bool QuitRequested() const { return quitRequested_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    void SetSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    // Systems take part in the frame (pointer phase, physics steps, late frame, scene loaded),
    // in ascending Order(). Each is also the one object of its key in the context.
    template <class K = void, class S>
    requires std::derived_from<S, System> S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        context_.Emplace<K>(std::move(system));
        AddToFrame(ref);
        return ref;
    }
    const std::vector<System*>& Systems() const { return systems_; }

    // Loads at once (start-up and tests). False when the file is bad: the old scene stays.
    bool LoadSceneNow(int index);
    // Asked at the end of each frame with the file of a requested scene: while it says no, the
    // request waits and the current scene runs on (a page still fetching the art a scene names).
    // None: every request is applied at once.
    void SetSceneFilesReady(std::function<bool(const std::string& file)> ready) {
        sceneFilesReady_ = std::move(ready);
    }

    // One frame. `unscaledDelta` is clipped to FrameClock::kMaxDelta.
    void RunFrame(float unscaledDelta);

    // Calls every live behaviour's hook through `fn`, logging a failure and carrying on.
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);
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
    // Calls `fn` on the live, started behaviours of one entity (contact and pointer hooks),
    // through CallHook; stops once the entity is on its way out or inactive.
    void CallOnBehaviours(Entity& entity, const char* hook,
                          const std::function<void(Behaviour&)>& fn);
    void BroadcastApplicationPause(bool paused);

    // Calls a registered operation by name with its argument; false (and a log line) when the
    // behaviour has no such operation or the argument is of the wrong kind.
    bool CallOperation(Component& target, std::string_view operation, const MethodArg& arg);

    // Entities whose world placement changed since the last call (physics follows them).
    std::vector<ObjectId> TakeMovedEntities();
    void WatchPlacement(Entity& entity);

    // Tasks (used by Behaviour and TaskHandle).
    TaskHandle StartTask(Behaviour& owner, Task task);
    bool IsTaskRunning(TaskId id) const;
    void StopTask(TaskId id);
    void StopTasksOf(const Behaviour& owner);
    size_t RunningTaskCount() const;
    void InvokeLater(Behaviour& owner, std::string_view operation, float seconds);

  private:
    friend class Entity;
    friend class Component;
    friend class SceneLoader;
    friend class SceneFileContext;
    struct TaskEntry;
    void AddToFrame(System& system);
    // Logs a hook's failure; `what` is null for an exception that is not a std::exception.
    void HookFailed(Component& c, const char* hook, const char* what);
    struct DelayedCall {
        ObjectId behaviour;
        std::string operation;
        double dueTime;
    };
    struct TimedDestroy {
        ObjectId entity;
        double dueTime;
    };

    Entity& NewEntity(std::string name, Entity* parent, bool staged);
    EntityRef Spawn(const TemplateRef& tmpl, EntityRef parent,
                    const std::function<void(Entity&)>& place);
    void RegisterComponent(Entity& e, Component& c, const std::string* typeName);
    void Activate(Entity& e);
    void Deactivate(Entity& e);
    void UpdateActive(Entity& e, bool parentActive);
    void MakeLive(Component& c);
    void MakeNotLive(Component& c);
    void RunOnCreate(Component& c);  // once, the first time its entity is active
    // Stops its tasks, runs OnDestroy (once created) and retires its id.
    void EndComponent(Component& c);
    void QueueStart(Behaviour& b);
    void RunStartQueue();
    void RunFirstFrame(Behaviour& b);
    void RunEachFrame();
    void RunPhysicsStepHooks();
    void CompactHookLists();
    void RunTasks();
    void SweepFinishedTasks();
    void RunDelayedCalls();
    void ResumeTask(TaskEntry& t);
    void FlushDestroyed();
    void DestroyNow(Entity& e);
    void ApplyPendingSceneLoad();
    bool SwapScene(int index);
    void ActivateStaged(const std::vector<ObjectId>& roots);

    Logger& log_;
    TypeRegistry& types_;
    std::filesystem::path assetsRoot_;
    std::filesystem::path dataDir_;
    bool dataFolderWritable_ = true;
    std::function<bool()> claimDataFolder_;
    PreferencesStore* prefs_ = nullptr;
    FrameClock clock_;
    PointerFrame pointer_;
    bool backPressed_ = false;
    bool quitRequested_ = false;
    int screenWidth_ = 1280, screenHeight_ = 720;
    Insets safeInsets_;
    Random random_;
    SceneList scenes_;
    std::unique_ptr<SceneLoader> loader_;
    // Before the entities: they may reach these while they end.
    WorldContext context_;
    std::vector<System*> systems_;  // owned by the context
    std::unique_ptr<ComponentIndex> index_;
    uint64_t nextEntityOrder_ = 0, nextComponentOrder_ = 0;

    SlotMap<Entity> entities_;
    SlotMap<Component> components_;
    // Before the entities: it holds their components' memory, so it goes after them.
    std::unique_ptr<BlockPool> blocks_;
    SlotStorage<Entity> entityStore_;      // each entity in place, by id.index
    std::vector<ObjectId> creationOrder_;  // compacted after destruction
    size_t entityCount_ = 0;
    std::vector<ObjectId> behaviours_;  // update order; compacted at the end of the frame
    // The same order, less the started behaviours whose class leaves OnFrame (OnPhysicsStep)
    // alone: only these are visited each frame (step).
    std::vector<ObjectId> frameList_;
    std::vector<ObjectId> stepList_;
    bool hookListsDirty_ = false;
    std::deque<ObjectId> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> componentRemovals_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    SlotMap<TaskEntry, TaskId> taskIds_;
    std::vector<ObjectId> moved_;
    bool anyDestroyed_ = false;
    double physicsAccumulator_ = 0;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;
    std::function<bool(const std::string&)> sceneFilesReady_;
    bool reportedWaiting_ = false;  // the line about a waiting scene, once per request
};

template <class T>
T* World::FindComponent() const {
    T* found = nullptr;
    ForEachEntity([&](Entity& e) {
        if (found || !e.ActiveInHierarchy()) return;
        found = e.Get<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::FindComponents() const {
    std::vector<T*> out;
    ForEachEntity([&](Entity& e) {
        if (!e.ActiveInHierarchy()) return;
        for (T* c : e.GetAll<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* Entity::GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (ObjectId id : children_)
        if (Entity* c = world_->GetEntity(id))
            if (T* t = c->GetInChildren<T>()) return t;
    return nullptr;
}

}  // namespace brasvel
