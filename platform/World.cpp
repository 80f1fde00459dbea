#include "platform/World.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/SceneLoader.h"

namespace brasvel {

namespace {
// Scaled time sums float deltas: allow for their rounding when comparing against a wait.
constexpr double kTimeEpsilon = 1e-5;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

struct World::TaskEntry {
    ObjectId id;
    ObjectId owner;
    Task::Handle handle;
    double dueTime = 0;
    uint64_t minFrame = 0;
    bool running = false;
    bool finished = false;  // returned, failed or stopped: swept at the next safe point
};

Entity* ResolveEntity(const World* world, ObjectId id) {
    return world->GetEntity(id);
}
Component* ResolveComponent(const World* world, ObjectId id) {
    return world->GetComponent(id);
}

World& Component::GetWorld() const {
    return entity_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& w = GetWorld();
    if (enabled && entity_->ActiveInHierarchy())
        w.MakeLive(*this);
    else if (!enabled)
        w.MakeNotLive(*this);
}

World::World(Logger& log, TypeRegistry& types, std::filesystem::path assetsRoot)
    : log_(log),
      types_(types),
      assetsRoot_(std::move(assetsRoot)),
      loader_(std::make_unique<SceneLoader>(*this)) {}

World::~World() {
    // Free everything without calling hooks: the game is over.
    for (auto& t : tasks_)
        if (t->handle) t->handle.destroy();
    tasks_.clear();
    entityStore_.clear();
}

void World::SetTimeScale(float scale) {
    clock_.timeScale = scale < 0 ? 0 : scale;
}

PreferencesStore& World::Prefs() const {
    if (!prefs_) throw std::logic_error("no preferences store");
    return *prefs_;
}

void World::AddSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

// ---- Entities -------------------------------------------------------------------------------

Entity& World::NewEntity(std::string name, Entity* parent, bool staged) {
    Entity* raw = new Entity(this, {}, std::move(name));
    ObjectId id = entities_.Insert(raw);
    raw->id_ = id;
    if (entityStore_.size() <= id.index) entityStore_.resize(id.index + 1);
    entityStore_[id.index].reset(raw);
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
    if (!typeName) {
        const TypeInfo* info = types_.Find(typeid(c));
        static const std::string unnamed = "Component";
        typeName = info ? &info->name : &unnamed;
    }
    c.typeName_ = typeName;
    if (c.AsBehaviour()) {
        behaviours_.push_back(c.id_);
        frameList_.push_back(c.id_);
        stepList_.push_back(c.id_);
    }
    if (e.activeInHierarchy_) {
        if (!c.created_) {
            c.created_ = true;
            if (auto* b = c.AsBehaviour())
                CallHook(*b, "OnCreate", [&] { c.OnCreate(); });
            else
                c.OnCreate();
        }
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

// ---- Activation and lifecycle ---------------------------------------------------------------

void World::UpdateActive(Entity& e, bool parentActive) {
    const bool active = e.activeSelf_ && parentActive && !e.staged_;
    if (active == e.activeInHierarchy_) return;
    e.activeInHierarchy_ = active;
    if (active)
        Activate(e);
    else
        Deactivate(e);
    const std::vector<ObjectId> children = e.children_;
    for (ObjectId id : children) {
        Entity* c = entities_.Get(id);
        if (c && c->parent_ == e.id_) UpdateActive(*c, e.activeInHierarchy_);
    }
}

void World::Activate(Entity& e) {
    for (size_t i = 0; i < e.components_.size() && e.activeInHierarchy_; ++i) {
        Component& c = *e.components_[i];
        if (!c.created_) {
            c.created_ = true;
            if (auto* b = c.AsBehaviour())
                CallHook(*b, "OnCreate", [&] { c.OnCreate(); });
            else
                c.OnCreate();
        }
        if (e.activeInHierarchy_) MakeLive(c);
    }
}

void World::Deactivate(Entity& e) {
    for (size_t i = 0; i < e.components_.size(); ++i) {
        Component& c = *e.components_[i];
        MakeNotLive(c);
        if (auto* b = c.AsBehaviour()) StopTasksOf(*b);
    }
}

void World::MakeLive(Component& c) {
    if (c.live_ || !c.enabled_ || !c.entity_->activeInHierarchy_) return;
    c.live_ = true;
    if (auto* b = c.AsBehaviour()) {
        CallHook(*b, "OnEnable", [&] { c.OnEnable(); });
        if (!b->started_) QueueStart(*b);
    } else {
        c.OnEnable();
    }
}

void World::MakeNotLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (auto* b = c.AsBehaviour())
        CallHook(*b, "OnDisable", [&] { c.OnDisable(); });
    else
        c.OnDisable();
}

void World::QueueStart(Behaviour& b) {
    if (b.queuedForStart_) return;
    b.queuedForStart_ = true;
    startQueue_.push_back(b.Id());
}

void World::RunFirstFrame(Behaviour& b) {
    b.started_ = true;
    CallHook(b, "OnFirstFrame", [&] { b.OnFirstFrame(); });
}

void World::RunStartQueue() {
    while (!startQueue_.empty()) {
        ObjectId id = startQueue_.front();
        startQueue_.pop_front();
        auto* c = components_.Get(id);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b) continue;
        b->queuedForStart_ = false;
        if (b->live_ && !b->started_ && !b->entity_->destroying_) RunFirstFrame(*b);
    }
}

void World::CallHook(Behaviour& b, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log_.WriteError(b.TypeName() + "." + hook + " failed on '" + b.GetEntity().Name() +
                        "': " + ex.what());
    }
}

void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(behaviours_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (b && b->live_ && b->started_ && !b->entity_->destroying_) fn(*b);
    }
}

void World::CallOnBehaviours(Entity& e, const char* hook,
                             const std::function<void(Behaviour&)>& fn) {
    // By index: a hook may add components (they have not started, so they are skipped).
    for (size_t i = 0; i < e.components_.size(); ++i) {
        if (e.destroying_ || !e.activeInHierarchy_) return;
        Behaviour* b = e.components_[i]->AsBehaviour();
        if (b && b->live_ && b->started_) CallHook(*b, hook, [&] { fn(*b); });
    }
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachLiveBehaviour([&](Behaviour& b) {
        CallHook(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}

bool World::CallOperation(Component& target, std::string_view operation, const MethodArg& arg) {
    const TypeInfo* info = types_.Find(typeid(target));
    auto it = info ? info->methods.find(operation) : decltype(info->methods.end()){};
    if (!info || it == info->methods.end()) {
        log_.Write(target.TypeName() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    const ArgKind given = std::holds_alternative<int>(arg)           ? ArgKind::Int
                          : std::holds_alternative<std::string>(arg) ? ArgKind::String
                                                                     : ArgKind::None;
    if (given != it->second.arg) {
        log_.Write(target.TypeName() + "." + std::string(operation) + " takes another argument");
        return false;
    }
    if (auto* b = target.AsBehaviour())
        CallHook(*b, it->first.c_str(), [&] { it->second.call(target, arg); });
    else
        it->second.call(target, arg);
    return true;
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

// ---- Frame ----------------------------------------------------------------------------------

void World::RunFrame(float unscaledDelta) {
    const float dt = std::clamp(unscaledDelta, 0.0f, FrameClock::kMaxDelta);
    clock_.frame++;
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;

    RunStartQueue();
    for (auto& s : systems_) s->PointerPhase(*this);

    physicsAccumulator_ += clock_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + kTimeEpsilon >= FrameClock::kFixedStep &&
           steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= FrameClock::kFixedStep;
        ++steps;
        RunPhysicsStepHooks();
        for (auto& s : systems_) s->FixedStep(*this, FrameClock::kFixedStep);
    }
    // Never carry a backlog into the next frame.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    RunEachFrame();
    RunTasks();
    RunDelayedCalls();
    for (auto& s : systems_) s->LateFrame(*this);

    FlushDestroyed();
    ApplyPendingSceneLoad();
}

void World::RunEachFrame() {
    // frameList_ holds every behaviour that has not started, in update order, so first-frame
    // hooks run here exactly as if every behaviour were visited.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(frameList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || b->entity_->destroying_) continue;
        if (!b->started_) RunFirstFrame(*b);
        if (b->live_ && !b->leavesFrame_) {
            CallHook(*b, "OnFrame", [&] { b->OnFrame(); });
            if (b->leavesFrame_) hookListsDirty_ = true;
        }
    }
    CompactHookLists();
}

void World::RunPhysicsStepHooks() {
    const size_t n = stepList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_.Get(stepList_[i]);
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b || !b->live_ || !b->started_ || b->entity_->destroying_ || b->leavesPhysicsStep_)
            continue;
        CallHook(*b, "OnPhysicsStep", [&] { b->OnPhysicsStep(); });
        if (b->leavesPhysicsStep_) hookListsDirty_ = true;
    }
    CompactHookLists();
}

void World::CompactHookLists() {
    if (!hookListsDirty_) return;
    hookListsDirty_ = false;
    auto drop = [&](std::vector<ObjectId>& list, bool Behaviour::*leaves) {
        std::erase_if(list, [&](ObjectId id) {
            Component* c = components_.Get(id);
            Behaviour* b = c ? c->AsBehaviour() : nullptr;
            return !b || (b->started_ && b->*leaves);
        });
    };
    drop(frameList_, &Behaviour::leavesFrame_);
    drop(stepList_, &Behaviour::leavesPhysicsStep_);
}

// ---- Tasks and delayed calls ------------------------------------------------------------------

TaskHandle World::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner.entity_->activeInHierarchy_) {
        log_.Write("Task not started: '" + owner.GetEntity().Name() + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->handle = task.Release();
    entry->owner = owner.Id();
    TaskEntry& t = *entry;
    t.id = taskIds_.Insert(&t);
    tasks_.push_back(std::move(entry));
    ResumeTask(t);
    return TaskHandle(this, t.id);
}

void World::ResumeTask(TaskEntry& t) {
    t.running = true;
    t.handle.resume();
    t.running = false;
    if (t.handle.done()) {
        if (auto error = t.handle.promise().error) {
            Component* c = components_.Get(t.owner);
            std::string who = c ? c->TypeName() + " on '" + c->GetEntity().Name() + "'" : "a task";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                log_.WriteError("Task of " + who + " failed: " + ex.what());
            } catch (...) {
                log_.WriteError("Task of " + who + " failed");
            }
        }
        t.finished = true;
        return;
    }
    auto& p = t.handle.promise();
    t.minFrame = clock_.frame + 1;
    t.dueTime = p.wait == WaitKind::Seconds ? clock_.time + p.seconds : clock_.time;
    p.wait = WaitKind::None;
}

void World::RunTasks() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskEntry& t = *tasks_[i];
        if (t.finished || clock_.frame < t.minFrame || clock_.time + kTimeEpsilon < t.dueTime)
            continue;
        ResumeTask(t);
    }
    // Sweep ended tasks. Their frames are suspended, so destroying them is safe here.
    std::erase_if(tasks_, [&](std::unique_ptr<TaskEntry>& t) {
        if (!t->finished || t->running) return false;
        t->handle.destroy();
        taskIds_.Remove(t->id);
        return true;
    });
}

bool World::IsTaskRunning(ObjectId id) const {
    TaskEntry* t = taskIds_.Get(id);
    return t && !t->finished;
}

void World::StopTask(ObjectId id) {
    if (TaskEntry* t = taskIds_.Get(id)) t->finished = true;
}

void World::StopTasksOf(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t->owner == owner.Id()) t->finished = true;
}

size_t World::RunningTaskCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; });
}

void World::InvokeLater(Behaviour& owner, std::string_view operation, float seconds) {
    delayedCalls_.push_back({owner.Id(), std::string(operation), clock_.time + seconds});
}

void World::RunDelayedCalls() {
    const size_t n = delayedCalls_.size();
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> waiting;
    for (size_t i = 0; i < n; ++i) {
        if (clock_.time + kTimeEpsilon >= delayedCalls_[i].dueTime)
            due.push_back(std::move(delayedCalls_[i]));
        else
            waiting.push_back(std::move(delayedCalls_[i]));
    }
    for (size_t i = n; i < delayedCalls_.size(); ++i)
        waiting.push_back(std::move(delayedCalls_[i]));
    delayedCalls_ = std::move(waiting);
    for (auto& call : due) {
        Component* c = components_.Get(call.behaviour);
        if (!c || !c->entity_->activeInHierarchy_ || c->entity_->destroying_) continue;
        CallOperation(*c, call.operation, std::monostate{});
    }
}

// ---- Destruction ----------------------------------------------------------------------------

void World::Destroy(EntityRef ref, float seconds) {
    Entity* e = ref.Get();
    if (!e) return;
    if (seconds > 0) {
        timedDestroys_.push_back({e->id_, clock_.time + seconds});
        return;
    }
    if (e->destroying_) return;
    MarkDestroying(*e);
    destroyQueue_.push_back(e->id_);
}

void World::MarkDestroying(Entity& e) {
    e.destroying_ = true;
    for (ObjectId id : e.children_)
        if (Entity* c = entities_.Get(id)) MarkDestroying(*c);
}

void World::DestroyComponent(Component& component) {
    if (std::find(componentRemovals_.begin(), componentRemovals_.end(), &component) ==
        componentRemovals_.end())
        componentRemovals_.push_back(&component);
}

void World::FlushDestroyed() {
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> keep;
        for (auto& d : timedDestroys_) {
            if (clock_.time + kTimeEpsilon >= d.dueTime)
                Destroy(EntityRef(this, d.entity));
            else if (entities_.Get(d.entity))
                keep.push_back(d);
        }
        timedDestroys_ = std::move(keep);
    }
    while (!componentRemovals_.empty()) {
        Component* c = componentRemovals_.back();
        componentRemovals_.pop_back();
        if (!components_.Get(c->id_)) continue;
        Entity& e = *c->entity_;
        MakeNotLive(*c);
        if (auto* b = c->AsBehaviour()) StopTasksOf(*b);
        if (c->created_) c->OnDestroy();
        components_.Remove(c->id_);
        std::erase_if(e.components_, [&](auto& p) { return p.get() == c; });
        anyDestroyed_ = true;
    }
    while (!destroyQueue_.empty()) {
        ObjectId id = destroyQueue_.back();
        destroyQueue_.pop_back();
        if (Entity* e = entities_.Get(id)) DestroyNow(*e);
    }
    if (anyDestroyed_) {
        anyDestroyed_ = false;
        std::erase_if(behaviours_, [&](ObjectId id) { return !components_.Get(id); });
        hookListsDirty_ = true;
        CompactHookLists();
        std::erase_if(creationOrder_, [&](ObjectId id) { return !entities_.Get(id); });
        std::erase_if(tasks_, [&](std::unique_ptr<TaskEntry>& t) {
            if (!t->finished || t->running) return false;
            t->handle.destroy();
            taskIds_.Remove(t->id);
            return true;
        });
    }
}

void World::DestroyNow(Entity& e) {
    e.destroying_ = true;
    // Newest child first: each one then leaves from the end of its parent's list, and its
    // physics fixtures from the front of Box2D's (newest first), so a line of thousands of
    // pieces goes in linear time instead of quadratic.
    const std::vector<ObjectId> children = e.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Entity* c = entities_.Get(*it)) DestroyNow(*c);
    if (e.activeInHierarchy_) {
        e.activeInHierarchy_ = false;
        Deactivate(e);
    }
    for (auto& c : e.components_) {
        if (auto* b = c->AsBehaviour()) StopTasksOf(*b);
        if (c->created_) {
            if (auto* b = c->AsBehaviour())
                CallHook(*b, "OnDestroy", [&] { c->OnDestroy(); });
            else
                c->OnDestroy();
        }
        components_.Remove(c->id_);
    }
    if (Entity* parent = entities_.Get(e.parent_)) {
        // Searched from the end, where a child destroyed with its parent is (see above).
        auto& siblings = parent->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), e.id_);
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    }
    const ObjectId id = e.id_;
    entities_.Remove(id);
    --entityCount_;
    anyDestroyed_ = true;
    entityStore_[id.index].reset();  // frees `e`
}

// ---- Scenes ---------------------------------------------------------------------------------

std::string World::ActiveSceneName() const {
    const std::string* n = scenes_.NameAt(activeScene_);
    return n ? *n : std::string();
}

bool World::LoadScene(int index) {
    if (!scenes_.NameAt(index)) {
        log_.Write("Scene index not in the scene list: " + std::to_string(index));
        return false;
    }
    pendingScene_ = index;
    return true;
}

bool World::LoadScene(std::string_view name) {
    auto index = scenes_.IndexOf(name);
    if (!index) {
        log_.Write("Scene not in the scene list: " + std::string(name));
        return false;
    }
    pendingScene_ = *index;
    return true;
}

void World::ApplyPendingSceneLoad() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    pendingScene_.reset();
    SwapScene(index);
}

bool World::LoadSceneNow(int index) {
    if (!scenes_.NameAt(index)) {
        log_.Write("Scene index not in the scene list: " + std::to_string(index));
        return false;
    }
    return SwapScene(index);
}

bool World::SwapScene(int index) {
    const std::string file = scenes_.FileAt(index);
    std::string error;
    std::vector<ObjectId> roots;
    if (!loader_->InstantiateSceneFile(file, roots, error)) {
        log_.Write(error);
        return false;  // the previous scene stays
    }
    // Everything but the survivors and the freshly staged scene goes now.
    std::vector<ObjectId> old;
    for (ObjectId id : creationOrder_) {
        Entity* e = entities_.Get(id);
        if (e && !e->parent_.generation && !e->persistent_ && !e->staged_) old.push_back(id);
    }
    for (ObjectId id : old)
        if (Entity* e = entities_.Get(id)) MarkDestroying(*e);
    for (ObjectId id : old)
        if (Entity* e = entities_.Get(id)) DestroyNow(*e);
    destroyQueue_.clear();
    FlushDestroyed();
    activeScene_ = index;
    for (ObjectId id : roots) {
        if (Entity* e = entities_.Get(id)) {
            e->staged_ = false;
            UpdateActive(*e, true);
        }
    }
    for (auto& s : systems_) s->SceneLoaded(*this);
    return true;
}

// ---- Behaviour and TaskHandle ---------------------------------------------------------------

TaskHandle Behaviour::StartTask(Task task) {
    return GetWorld().StartTask(*this, std::move(task));
}

TaskHandle Behaviour::StartTask(std::string_view routineName) {
    World& w = GetWorld();
    const TypeInfo* info = w.Types().Find(typeid(*this));
    auto it = info ? info->routines.find(routineName) : decltype(info->routines.end()){};
    if (!info || it == info->routines.end()) {
        w.Log().Write(TypeName() + " has no routine '" + std::string(routineName) + "'");
        return {};
    }
    return w.StartTask(*this, it->second(*this));
}

void Behaviour::StopAllTasks() {
    GetWorld().StopTasksOf(*this);
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    GetWorld().InvokeLater(*this, operation, seconds);
}

Logger& Behaviour::Log() const {
    return GetWorld().Log();
}
const FrameClock& Behaviour::Time() const {
    return GetWorld().Time();
}
PreferencesStore& Behaviour::Prefs() const {
    return GetWorld().Prefs();
}

bool TaskHandle::IsRunning() const {
    return world_ && world_->IsTaskRunning(id_);
}
void TaskHandle::Stop() {
    if (world_) world_->StopTask(id_);
}
void TaskHandle::Restart() {
    throw std::logic_error("not supported");
}

void World::SetPointer(const PointerFrame& p) {
    pointer_ = p;
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        pointer_.position.x = std::clamp(p.position.x, 0.0f, float(screenWidth_));
        pointer_.position.y = std::clamp(p.position.y, 0.0f, float(screenHeight_));
    }
}

}  // namespace brasvel
