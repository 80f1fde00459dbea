// Non-owning references to entities and components. They hold a generation-checked id and
// test as absent once their target is destroyed, exactly like a reference to nothing.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Ids.h"

namespace brasvel {

class World;
class Entity;
class Component;

Entity* ResolveEntity(const World* world, ObjectId id);
Component* ResolveComponent(const World* world, ObjectId id);

class EntityRef {
  public:
    EntityRef() = default;
    EntityRef(World* world, ObjectId id) : world_(world), id_(id) {}
    EntityRef(Entity* entity);  // NOLINT: a live entity converts to a reference to it

    Entity* Get() const { return world_ ? ResolveEntity(world_, id_) : nullptr; }
    Entity* operator->() const { return Get(); }
    Entity& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const EntityRef& o) const { return id_ == o.id_; }
    ObjectId Id() const { return id_; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

// The component as a T, or null. A final class has no subclasses, so comparing types is enough
// and far cheaper than a cast that searches the hierarchy (a drawing reads its refs each frame).
template <class T, class C>
T* ComponentAs(C* c) {
    if constexpr (std::is_final_v<T>)
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(World* world, ObjectId id) : world_(world), id_(id) {}
    Ref(T* component);  // NOLINT: defined in Component.h

    T* Get() const { return world_ ? ComponentAs<T>(ResolveComponent(world_, id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    ObjectId Id() const { return id_; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

struct TemplateData;
// A template (a prefab) set in a scene: an entity tree kept as data, copied on request.
struct TemplateRef {
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return data != nullptr; }
};

// A path of an asset file relative to the assets folder, checked when the scene loads.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

}  // namespace brasvel
