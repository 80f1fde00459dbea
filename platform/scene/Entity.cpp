#include "platform/scene/Entity.h"

#include "platform/core/BlockPool.h"
#include "platform/scene/World.h"

namespace brasvel {

EntityRef::EntityRef(Entity* entity)
    : world_(entity ? &entity->GetWorld() : nullptr), id_(entity ? entity->Id() : ObjectId{}) {}

const ComponentList& ComponentsOf(const Entity& entity) {
    return entity.Components();
}

Entity::Entity(World* world, ObjectId id, std::string name)
    : world_(world),
      id_(id),
      name_(std::move(name)),
      components_(PoolAllocator<std::unique_ptr<Component>>(&world->Blocks())) {}

Entity::~Entity() = default;

void* Entity::AllocateComponent(size_t size, size_t align, uint16_t& sizeClass, BlockPool*& pool) {
    pool = &world_->Blocks();
    void* block = pool->Allocate(size, align, sizeClass);
    if (!block) pool = nullptr;
    return block;
}

void Entity::FreeComponentBlock(void* block, uint16_t sizeClass, BlockPool* pool) {
    if (pool) pool->Free(block, sizeClass);
}

void Component::operator delete(Component* c, std::destroying_delete_t) {
    BlockPool* pool = c->pool_;
    const uint16_t sizeClass = c->sizeClass_;
    void* whole = dynamic_cast<void*>(c);  // where the most derived object (and its memory) starts
    c->~Component();
    if (pool)
        pool->Free(whole, sizeClass);
    else
        ::operator delete(whole);
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Entity* p = ParentPtr();
    world_->UpdateActive(*this, p ? p->activeInHierarchy_ : true);
}

Entity* Entity::ParentPtr() const {
    return world_->GetEntity(parent_);
}

EntityRef Entity::Parent() const {
    return EntityRef(world_, parent_);
}

EntityRef Entity::Child(size_t i) const {
    return i < children_.size() ? EntityRef(world_, children_[i]) : EntityRef();
}

EntityRef Entity::FindChild(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Entity* next = nullptr;
        for (ObjectId id : at->children_) {
            Entity* c = world_->GetEntity(id);
            if (c && c->name_ == name) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at && at != this ? at->Ref() : EntityRef();
}

void Entity::SetParent(EntityRef parentRef, bool keepWorldPlacement) {
    Entity* newParent = parentRef.Get();
    if (newParent == ParentPtr()) return;
    for (Entity* a = newParent; a; a = a->ParentPtr())
        if (a == this) return;  // cannot hang an entity below itself

    const Vec3 worldPos = Position(), worldRot = Rotation(), worldScale = LossyScale();
    if (Entity* old = ParentPtr()) std::erase(old->children_, id_);
    parent_ = newParent ? newParent->id_ : ObjectId{};
    if (newParent) newParent->children_.push_back(id_);
    if (newParent && newParent->persistent_) persistent_ = false;  // the root decides

    if (keepWorldPlacement) {
        Vec3 ps = newParent ? newParent->LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        local_.scale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                        safeDiv(worldScale.z, ps.z)};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    PlacementChanged();
    world_->UpdateActive(*this, newParent ? newParent->activeInHierarchy_ : true);
}

void Entity::SetLocalPosition(Vec3 p) {
    local_.position = p;
    PlacementChanged();
}

void Entity::SetLocalRotation(Vec3 r) {
    local_.rotation = r;
    PlacementChanged();
}

void Entity::SetLocalScale(Vec3 s) {
    local_.scale = s;
    PlacementChanged();
}

Vec2 Entity::TransformPoint(Vec2 p) const {
    Vec2 q = Rotate({p.x * local_.scale.x, p.y * local_.scale.y}, local_.rotation.z) +
             local_.position.XY();
    Entity* parent = ParentPtr();
    return parent ? parent->TransformPoint(q) : q;
}

Vec2 Entity::InverseTransformPoint(Vec2 w) const {
    Entity* parent = ParentPtr();
    Vec2 q = parent ? parent->InverseTransformPoint(w) : w;
    q = Rotate(q - local_.position.XY(), -local_.rotation.z);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(q.x, local_.scale.x), safeDiv(q.y, local_.scale.y)};
}

Vec3 Entity::Position() const {
    Entity* parent = ParentPtr();
    if (!parent) return local_.position;
    Vec2 xy = parent->TransformPoint(local_.position.XY());
    return {xy.x, xy.y, parent->Position().z + local_.position.z};
}

Vec3 Entity::Rotation() const {
    Entity* parent = ParentPtr();
    return parent ? parent->Rotation() + local_.rotation : local_.rotation;
}

Vec3 Entity::LossyScale() const {
    Entity* parent = ParentPtr();
    if (!parent) return local_.scale;
    Vec3 ps = parent->LossyScale();
    return {ps.x * local_.scale.x, ps.y * local_.scale.y, ps.z * local_.scale.z};
}

void Entity::SetPosition(Vec3 w) {
    Entity* parent = ParentPtr();
    if (!parent) {
        local_.position = w;
    } else {
        Vec2 xy = parent->InverseTransformPoint(w.XY());
        local_.position = {xy.x, xy.y, w.z - parent->Position().z};
    }
    PlacementChanged();
}

void Entity::SetRotation(Vec3 w) {
    Entity* parent = ParentPtr();
    local_.rotation = parent ? w - parent->Rotation() : w;
    PlacementChanged();
}

void Entity::PlacementChanged() {
    ++placementVersion_;
    if (watched_ && !movedMark_) {
        movedMark_ = true;
        world_->moved_.push_back(id_);
    }
    for (ObjectId id : children_)
        if (Entity* c = world_->GetEntity(id)) c->PlacementChanged();
}

Component& Entity::AddComponent(std::unique_ptr<Component> c, const std::string* typeName) {
    Component& ref = *c;
    // Room for three at once: most entities then never move their list (a drawn piece has two
    // components, one of them added right after the other).
    if (components_.capacity() == 0) components_.reserve(3);
    components_.push_back(std::move(c));
    world_->RegisterComponent(*this, ref, typeName);
    return ref;
}

}  // namespace brasvel
