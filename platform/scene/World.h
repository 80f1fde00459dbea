// The World holds every live entity and is the game's face of the engine: what the game reads
// of its run, its context, entities, templates and scene loads. Its parts do the rest, each a
// class of its own that the engine reaches through WorldEngine: HostState (what the host tells
// it: clock, pointer, screen, data folder), Scheduler (hook order, hooks, tasks, delayed calls)
// and SceneDirector (the scene list and loads). Frame order:
//   1. first-frame hooks of behaviours that have not started
//   2. pointer phase (UI controls first, then pointer hooks over entities)
//   3. fixed physics steps from an accumulator: OnPhysicsStep hooks, step, contact hooks
//   4. each-frame hooks (a behaviour that has not started gets its first-frame hook first)
//   5. timed tasks that are due, then delayed calls that are due
//   6. late systems (animation, particles), then destruction, then a requested scene load
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Random.h"
#include "platform/core/SlotStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/ComponentIndex.h"
#include "platform/scene/Entity.h"
#include "platform/scene/HostState.h"
#include "platform/scene/SceneDirector.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/System.h"
#include "platform/scene/WorldContext.h"

namespace brasvel {

class BlockPool;
class Logger;
class SceneLoader;

class World {
  public:
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // What the game reads of its run (HostState.h says what each is).
    Logger& Log() const { return log_; }
    Random& Rand() { return random_; }
    const std::filesystem::path& AssetsRoot() const { return assetsRoot_; }
    const FrameClock& Time() const { return host_.Time(); }
    void SetTimeScale(float scale) { host_.SetTimeScale(scale); }
    PreferencesStore& Prefs() const { return host_.Prefs(); }
    bool HasPrefs() const { return host_.HasPrefs(); }
    const std::filesystem::path& DataDir() const { return host_.DataDir(); }
    bool DataFolderWritable() const { return host_.DataFolderWritable(); }
    bool ClaimDataFolder() { return host_.ClaimDataFolder(); }
    const PointerFrame& Pointer() const { return host_.Pointer(); }
    // Where the pointer is in the world, seen through the main camera; none without one.
    std::optional<Vec2> PointerInWorld() const;
    bool BackPressed() const { return host_.BackPressed(); }
    // Input tapes (HostState.h): recording what the player does in this scene, and playing a
    // recording back in the next scene loaded, with the device's input going to the viewer.
    void StartRecordingInput() { host_.StartRecordingInput(); }
    std::optional<Replay> TakeRecordedInput() { return host_.TakeRecordedInput(); }
    void PlayInputInNextScene(Replay tape) { host_.PlayInputInNextScene(std::move(tape)); }
    bool WatchingTape() const { return host_.WatchingTape(); }
    bool TapeRunning() const { return host_.TapeRunning(); }
    void SkipTape() { host_.SkipTape(); }
    const PointerFrame& ViewerPointer() const { return host_.ViewerPointer(); }
    bool ViewerBackPressed() const { return host_.ViewerBackPressed(); }
    void RequestQuit() { host_.RequestQuit(); }
    int ScreenWidth() const { return host_.ScreenWidth(); }
    int ScreenHeight() const { return host_.ScreenHeight(); }
    using Insets = HostState::Insets;
    const Insets& SafeInsets() const { return host_.SafeInsets(); }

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

    // Scenes (SceneDirector.h): a load happens at the end of the frame.
    bool LoadScene(int index) { return director_.LoadScene(index); }
    bool LoadScene(std::string_view name) { return director_.LoadScene(name); }
    int ActiveSceneIndex() const { return director_.ActiveSceneIndex(); }
    std::string ActiveSceneName() const { return director_.ActiveSceneName(); }
    const SceneList& Scenes() const { return director_.Scenes(); }

  protected:
    // The engine's side of the World: the host, the systems, the engine's components and the
    // tests reach it through WorldEngine (WorldEngine.h), which the game never includes. Only a
    // WorldEngine is ever made, so every World is one.
    World(Logger& log, TypeRegistry& types, std::filesystem::path assetsRoot);

    HostState& Host() { return host_; }
    Scheduler& Scheduling() { return scheduler_; }
    SceneDirector& Director() { return director_; }
    // Where components added at run time get their memory.
    BlockPool& Blocks() { return *blocks_; }
    TypeRegistry& Types() const { return types_; }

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

    // One frame. `unscaledDelta` is clipped to FrameClock::kMaxDelta.
    void RunFrame(float unscaledDelta);

    // Entities whose world placement changed since the last call (physics follows them).
    std::vector<ObjectId> TakeMovedEntities();
    void WatchPlacement(Entity& entity);

  private:
    friend class Entity;
    friend class Component;
    friend class SceneLoader;
    friend class SceneFileContext;
    friend class SceneDirector;
    void AddToFrame(System& system);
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
    void FlushDestroyed();
    void DestroyNow(Entity& e);
    // A scene load's steps (SceneDirector): the file's entities made staged, false (logged)
    // when it is bad; every top-level entity but the survivors and the staged ones ended; the
    // staged ones brought to life and the systems told.
    bool StageScene(const std::string& file, std::vector<ObjectId>& roots);
    void EndUnkeptEntities();
    // A scene starts its frame count and its physics steps afresh, so it plays the same
    // whatever ran before it (a recorded attempt played back in another session included).
    void StartSceneClock();
    void ActivateStaged(const std::vector<ObjectId>& roots);

    Logger& log_;
    TypeRegistry& types_;
    std::filesystem::path assetsRoot_;
    HostState host_;
    Random random_;
    std::unique_ptr<SceneLoader> loader_;
    // Before the entities: they may reach these while they end.
    WorldContext context_;
    std::vector<System*> systems_;  // owned by the context
    std::unique_ptr<ComponentIndex> index_;
    Scheduler scheduler_;
    SceneDirector director_;
    uint64_t nextEntityOrder_ = 0, nextComponentOrder_ = 0;

    SlotMap<Entity> entities_;
    SlotMap<Component> components_;
    // Before the entities: it holds their components' memory, so it goes after them.
    std::unique_ptr<BlockPool> blocks_;
    SlotStorage<Entity> entityStore_;      // each entity in place, by id.index
    std::vector<ObjectId> creationOrder_;  // compacted after destruction
    size_t entityCount_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> componentRemovals_;
    std::vector<ObjectId> moved_;
    bool anyDestroyed_ = false;
    double physicsAccumulator_ = 0;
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
