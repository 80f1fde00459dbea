// An entity of the scene graph: name, tag, active flag, parent and children, a local
// placement (position, Euler rotation in degrees, scale) and its components.
// The World owns entities; everything else refers to them through EntityRef.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;

struct Placement {
    Vec3 position;
    Vec3 rotation;  // Euler angles in degrees; 2D drawing and physics use z
    Vec3 scale{1, 1, 1};
};

class Entity {
  public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    ObjectId Id() const { return id_; }
    World& GetWorld() const { return *world_; }
    EntityRef Ref() const { return EntityRef(world_, id_); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy was requested for it or an ancestor; it goes at the end of the frame.
    bool IsDestroying() const {
        for (const Entity* e = this; e; e = e->ParentPtr())
            if (e->destroying_) return true;
        return false;
    }

    // Parent and children.
    EntityRef Parent() const;
    void SetParent(EntityRef parent, bool keepWorldPlacement = true);
    const std::vector<ObjectId>& Children() const { return children_; }
    EntityRef Child(size_t i) const;
    size_t ChildCount() const { return children_.size(); }
    // A direct child by name, or a path of names "A/B/C".
    EntityRef FindChild(std::string_view pathOfNames) const;

    // Local placement, relative to the parent.
    const Placement& Local() const { return local_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Vec3 eulerDegrees);
    void SetLocalScale(Vec3 s);
    Vec3 LocalPosition() const { return local_.position; }
    Vec3 LocalRotation() const { return local_.rotation; }
    Vec3 LocalScale() const { return local_.scale; }

    // World placement. Rotation composes per axis (2D: z is the only one that turns points);
    // scale multiplies per axis.
    Vec3 Position() const;
    Vec3 Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetPosition(Vec2 worldPosition) {
        SetPosition(Vec3{worldPosition.x, worldPosition.y, Position().z});
    }
    void SetRotation(Vec3 worldEulerDegrees);
    void RotateZ(float degrees) { SetLocalRotation(local_.rotation + Vec3{0, 0, degrees}); }
    Vec2 TransformPoint(Vec2 localPoint) const;         // local -> world
    Vec2 InverseTransformPoint(Vec2 worldPoint) const;  // world -> local

    // Components.
    template <class T>
    T* Get() const {
        for (auto& owned : components_) {
            Component& c = *owned;
            // A final type has no subclasses: comparing types is enough, and far cheaper than
            // a cast that searches the hierarchy (colliders look up their body this way).
            if constexpr (std::is_final_v<T>) {
                if (typeid(c) == typeid(T)) return static_cast<T*>(&c);
            } else if (auto* t = dynamic_cast<T*>(&c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First component of type T on this entity or its descendants (inactive ones included).
    template <class T>
    T* GetInChildren() const;
    // Adds a component at run time; its lifecycle starts at once if the entity is active.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        std::unique_ptr<Component> owned = NewComponent<T>(std::forward<Args>(args)...);
        T& ref = static_cast<T&>(*owned);
        AddComponent(std::move(owned), nullptr);
        return ref;
    }
    // Like Add, with `setup` run on the new component before its lifecycle starts, so what
    // OnEnable builds (a collider's physics shape) is built once with its final settings.
    template <class T, class Setup>
    T& AddSetUp(Setup&& setup) {
        std::unique_ptr<Component> owned = NewComponent<T>();
        T& ref = static_cast<T&>(*owned);
        setup(ref);
        AddComponent(std::move(owned), nullptr);
        return ref;
    }
    // A component of type T in this world's pool (on the heap if the pool does not take it),
    // not yet added: AddComponent adds it.
    template <class T, class... Args>
    std::unique_ptr<Component> NewComponent(Args&&... args) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "a component is not over-aligned: Component's delete frees it unaligned");
        uint16_t sizeClass = 0;
        BlockPool* pool = nullptr;
        void* block = AllocateComponent(sizeof(T), alignof(T), sizeClass, pool);
        if (!block) {
            auto owned = std::make_unique<T>(std::forward<Args>(args)...);
            NoteOverrides(*owned);
            return owned;
        }
        T* made;
        try {
            made = new (block) T(std::forward<Args>(args)...);
        } catch (...) {
            FreeComponentBlock(block, sizeClass, pool);
            throw;
        }
        made->pool_ = pool;
        made->sizeClass_ = sizeClass;
        NoteOverrides(*made);
        return std::unique_ptr<Component>(made);
    }
    Component& AddComponent(std::unique_ptr<Component> c, const std::string* typeName);
    const ComponentList& Components() const { return components_; }

    // Counts every change of this entity's world placement (its own or an ancestor's).
    uint32_t PlacementVersion() const { return placementVersion_; }
    // Keeps this entity (and its children) alive across scene loads.
    bool SurvivesSceneLoad() const { return persistent_; }

  private:
    void* AllocateComponent(size_t size, size_t align, uint16_t& sizeClass, BlockPool*& pool);
    static void FreeComponentBlock(void* block, uint16_t sizeClass, BlockPool* pool);

    // A behaviour learns from its static type which of its hooks the frame may skip.
    template <class T>
    static void NoteOverrides(T& made) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour&>(made).template NoteOverrides<T>();
    }

    friend class World;
    friend class SceneLoader;
    friend class Scheduler;
    friend class SceneFileContext;
    friend class ComponentIndex;
    Entity(World* world, ObjectId id, std::string name);
    void PlacementChanged();
    Entity* ParentPtr() const;

    World* world_;
    ObjectId id_;
    uint64_t order_ = 0;  // creation order (ComponentIndex)
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool staged_ = false;  // being loaded: inactive until the whole scene is in place
    bool destroying_ = false;
    bool persistent_ = false;
    bool watched_ = false;    // physics follows its placement
    bool movedMark_ = false;  // already in the World's moved list
    ObjectId parent_;
    std::vector<ObjectId> children_;
    Placement local_;
    uint32_t placementVersion_ = 0;
    ComponentList components_;
};

}  // namespace brasvel
