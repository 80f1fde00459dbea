// Base of everything attached to an entity: engine parts (colliders, renderers, UI) and the
// game's behaviours. Lifecycle (called by the World, in this order): OnCreate once when the
// entity is first active, OnEnable/OnDisable each time it becomes live or stops being live
// (entity active in hierarchy and component enabled), OnDestroy once before it is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/PoolAllocator.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class BlockPool;
class Entity;
class World;
class Behaviour;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Entity& GetEntity() const { return *entity_; }
    World& GetWorld() const;
    ObjectId Id() const { return id_; }
    const std::string& TypeName() const { return *typeName_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its entity active in the hierarchy: hooks run only then.
    bool IsLive() const { return live_; }

    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Components made by Entity::Add live in their world's pool; any other goes back to the
    // heap. Deleting through the base reads which, before the object ends.
    void operator delete(Component* c, std::destroying_delete_t);

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class SceneFileContext;
    friend class Scheduler;
    friend class Entity;
    friend class ComponentIndex;
    BlockPool* pool_ = nullptr;  // where its memory came from, if not the heap
    uint16_t sizeClass_ = 0;
    Entity* entity_ = nullptr;
    ObjectId id_;
    uint64_t order_ = 0;  // creation order (ComponentIndex)
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
};

// An entity's components, in order; the list's memory comes from its world's pool.
using ComponentList =
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

template <class T>
Ref<T>::Ref(T* component)
    : world_(component ? &component->GetWorld() : nullptr),
      id_(component ? component->Id() : ObjectId{}) {}

}  // namespace brasvel
