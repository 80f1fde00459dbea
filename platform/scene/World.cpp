// The World's storage: construction, systems, the context, entities and
// components, and the lookups over them.
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneLoader.h"

namespace brasvel {

Entity* ResolveEntity(const World* world, ObjectId id) {
    return world->GetEntity(id);
}
Component* ResolveComponent(const World* world, ObjectId id) {
    return world->GetComponent(id);
}

World& Component::GetWorld() const {
    return entity_->GetWorld();
}

World::World(Logger& log, TypeRegistry& types, std::filesystem::path assetsRoot)
    : log_(log),
      types_(types),
      assetsRoot_(std::move(assetsRoot)),
      loader_(std::make_unique<SceneLoader>(*this)),
      index_(std::make_unique<ComponentIndex>()),
      scheduler_(*this),
      director_(*this),
      blocks_(std::make_unique<BlockPool>()) {}

World::~World() {
    // Free everything without calling hooks: the game is over.
    scheduler_.EndAllTasks();
    entityStore_.Clear();
}

std::optional<Vec2> World::PointerInWorld() const {
    const Camera* camera = Camera::Main(*this);
    if (!camera) return std::nullopt;
    return camera->ScreenToWorld(host_.Pointer().position);
}

void World::AddToFrame(System& system) {
    systems_.push_back(&system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](System* a, System* b) { return a->Order() < b->Order(); });
}

Entity& World::NewEntity(std::string name, Entity* parent, bool staged) {
    const ObjectId id = entities_.Insert(nullptr);
    Entity* raw = entityStore_.Emplace(
        id.index, [&](void* where) { return new (where) Entity(this, id, std::move(name)); });
    entities_.Set(id, raw);
    raw->order_ = nextEntityOrder_++;
    creationOrder_.push_back(id);
    ++entityCount_;
    raw->staged_ = staged;
    if (parent) {
        raw->parent_ = parent->id_;
        parent->children_.push_back(id);
    }
    return *raw;
}

EntityRef World::CreateEntity(std::string name, EntityRef parentRef) {
    Entity* parent = parentRef.Get();
    Entity& e = NewEntity(std::move(name), parent, false);
    UpdateActive(e, parent ? parent->activeInHierarchy_ : true);
    return e.Ref();
}

void World::RegisterComponent(Entity& e, Component& c, const std::string* typeName) {
    c.entity_ = &e;
    c.id_ = components_.Insert(&c);
    c.order_ = nextComponentOrder_++;
    if (!typeName) {
        const TypeInfo* info = types_.Find(typeid(c));
        static const std::string unnamed = "Component";
        typeName = info ? &info->name : &unnamed;
    }
    c.typeName_ = typeName;
    if (const Behaviour* b = c.AsBehaviour()) scheduler_.Enlist(*b);
    if (e.activeInHierarchy_) {
        RunOnCreate(c);
        MakeLive(c);
    }
}

EntityRef World::Find(std::string_view name) const {
    for (ObjectId id : creationOrder_) {
        Entity* e = entities_.Get(id);
        if (e && e->activeInHierarchy_ && e->name_ == name) return e->Ref();
    }
    return {};
}

EntityRef World::FindWithTag(std::string_view tag) const {
    for (ObjectId id : creationOrder_) {
        Entity* e = entities_.Get(id);
        if (e && e->activeInHierarchy_ && e->tag_ == tag) return e->Ref();
    }
    return {};
}

std::vector<EntityRef> World::FindAllWithTag(std::string_view tag) const {
    std::vector<EntityRef> out;
    for (ObjectId id : creationOrder_) {
        Entity* e = entities_.Get(id);
        if (e && e->activeInHierarchy_ && e->tag_ == tag) out.push_back(e->Ref());
    }
    return out;
}

void World::ForEachEntity(const std::function<void(Entity&)>& fn) const {
    for (size_t i = 0; i < creationOrder_.size(); ++i)
        if (Entity* e = entities_.Get(creationOrder_[i])) fn(*e);
}

void World::MarkSurvivesSceneLoad(Entity& entity) {
    Entity* root = &entity;
    while (Entity* p = root->ParentPtr()) root = p;
    root->persistent_ = true;
}

EntityRef World::Instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation,
                             EntityRef parentRef) {
    return Spawn(tmpl, parentRef, [&](Entity& e) {
        e.SetPosition(position);
        e.SetRotation(rotation);
    });
}

EntityRef World::InstantiateLocal(const TemplateRef& tmpl, EntityRef parentRef) {
    return Spawn(tmpl, parentRef, [](Entity& e) { e.PlacementChanged(); });
}

EntityRef World::Spawn(const TemplateRef& tmpl, EntityRef parentRef,
                       const std::function<void(Entity&)>& place) {
    if (!tmpl) return {};
    Entity* parent = parentRef.Get();
    std::string error;
    Entity* e = loader_->InstantiateTemplate(*tmpl.data, parent, error);
    if (!e) {
        log_.Write(error);
        return {};
    }
    // Placed before its hooks run, so OnCreate already sees where it stands.
    place(*e);
    e->staged_ = false;
    UpdateActive(*e, parent ? parent->activeInHierarchy_ : true);
    return e->Ref();
}

void World::WatchPlacement(Entity& entity) {
    entity.watched_ = true;
}

std::vector<ObjectId> World::TakeMovedEntities() {
    std::vector<ObjectId> out;
    out.swap(moved_);
    for (ObjectId id : out)
        if (Entity* e = entities_.Get(id)) e->movedMark_ = false;
    return out;
}

}  // namespace brasvel
