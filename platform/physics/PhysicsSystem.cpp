#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {

namespace {

ColliderId ColliderOf(uint64_t handle) {
    return ColliderId::FromPacked(handle);
}
BodyId BodyOf(uint64_t handle) {
    return BodyId::FromPacked(handle);
}

// Where a collider's entity sits for the physics world: in the world when bodiless, else in
// the frame of its body's entity. The relative placement is composed from the local placements
// below the body's entity, so moving the body alone never changes it (no rounding drift).
ColliderPlacement PlacementOf(const Entity& e, const Rigidbody2D* body) {
    const Vec2 scale = e.LossyScale().XY();
    if (!body) return {e.Position().XY(), e.Rotation().z, scale};
    const Entity* bodyEntity = &body->GetEntity();
    Vec2 position;
    float angle = 0;
    for (const Entity* x = &e; x && x != bodyEntity; x = x->Parent().Get()) {
        const Vec3 s = x->LocalScale();
        position = Rotate({position.x * s.x, position.y * s.y}, x->LocalRotation().z) +
                   x->LocalPosition().XY();
        angle += x->LocalRotation().z;
    }
    const Vec3 bodyScale = bodyEntity->LossyScale();
    return {{position.x * bodyScale.x, position.y * bodyScale.y}, angle, scale};
}

Pose PoseOf(const Entity& e) {
    return {e.Position().XY(), e.Rotation().z};
}

const char* HookName(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerEnter:
            return "OnTriggerEnter";
        case ContactKind::TriggerStay:
            return "OnTriggerStay";
        case ContactKind::TriggerLeave:
            return "OnTriggerLeave";
        case ContactKind::CollisionBegin:
            break;
    }
    return "OnCollisionBegin";
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), physics_(world.Log()), materials_(world.Log()) {
    materials_.Load(world.AssetsRoot() / "physics" / "materials.json");
}

PhysicsSystem::~PhysicsSystem() = default;

// ---- bodies ---------------------------------------------------------------------------------

Rigidbody2D* PhysicsSystem::NearestBody(const Entity& entity) const {
    // Every body with a physics body is listed: with none (a level before its character drops),
    // there is nothing to look for up the tree.
    if (bodies_.empty()) return nullptr;
    for (const Entity* e = &entity; e; e = e->Parent().Get())
        if (Rigidbody2D* body = e->Get<Rigidbody2D>(); body && body->IsLive() && body->bodyHandle_)
            return body;
    return nullptr;
}

void PhysicsSystem::CreateBody(Rigidbody2D& rb) {
    if (rb.bodyHandle_) return;
    Entity& e = rb.GetEntity();
    BodyDesc d;
    d.kind = rb.Type == BodyType::Kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    const Pose pose = PoseOf(e);
    d.position = pose.position;
    d.angle = pose.angle;
    d.gravityScale = rb.GravityScale;
    d.linearDamping = rb.LinearDamping;
    d.angularDamping = rb.AngularDamping;
    d.fixedRotation = rb.FixedRotation;
    const BodyId id = physics_.CreateBody(d);
    rb.bodyHandle_ = id.Packed();
    physics_.SetVelocity(id, rb.velocity_);
    physics_.SetAngularVelocity(id, rb.angularVelocity_);
    rb.driven_ = pose;
    rb.drivenVersion_ = e.PlacementVersion();
    Engine(world_).WatchPlacement(e);  // a behaviour that moves the entity carries the body along
    bodies_.push_back(rb.Id());
    // The colliders already below it (a character given its body at run time) join it.
    ResyncSubtree(e, &rb);
}

void PhysicsSystem::DestroyBody(Rigidbody2D& rb) {
    if (!rb.bodyHandle_) return;
    const BodyId id = BodyOf(rb.bodyHandle_);
    rb.velocity_ = physics_.GetVelocity(id);
    rb.angularVelocity_ = physics_.GetAngularVelocity(id);
    physics_.DestroyBody(id);  // its colliders stay where it left them, bodiless
    rb.bodyHandle_ = 0;
    std::erase(bodies_, rb.Id());
    Entity& e = rb.GetEntity();
    // Going inactive or destroyed takes the colliders below with it; otherwise they move on to
    // the next body up, or stay static.
    if (e.ActiveInHierarchy() && !e.IsDestroying()) ResyncSubtree(e, &rb);
}

void PhysicsSystem::ResyncSubtree(Entity& entity, const Rigidbody2D* changed) {
    for (auto& component : entity.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->colliderHandle_)
            SyncCollider(*c);
    for (ObjectId id : entity.Children()) {
        Entity* child = world_.GetEntity(id);
        if (!child || !child->ActiveInHierarchy()) continue;
        // A body further down keeps its own colliders.
        if (Rigidbody2D* own = child->Get<Rigidbody2D>();
            own && own != changed && own->IsLive() && own->bodyHandle_)
            continue;
        ResyncSubtree(*child, changed);
    }
}

// ---- colliders ------------------------------------------------------------------------------

void PhysicsSystem::CreateCollider(Collider& c) {
    if (c.colliderHandle_) return;
    Entity& e = c.GetEntity();
    const Rigidbody2D* body = NearestBody(e);
    ColliderDesc d;
    d.shape = c.Shape();
    d.isTrigger = c.IsTrigger;
    d.material = materials_.Find(c.Material.name);
    d.userKey = c.Id().Packed();
    d.body = body ? BodyOf(body->bodyHandle_) : BodyId{};
    d.placement = PlacementOf(e, body);
    c.colliderHandle_ = physics_.CreateCollider(d).Packed();
    c.bodyHandle_ = body ? body->bodyHandle_ : 0;
    c.placed_ = d.placement;
    c.serial_ = nextSerial_++;
    // Only entities that actually move cost anything per step: they come back through
    // TakeMovedEntities, the others (line pieces) are never looked at again.
    Engine(world_).WatchPlacement(e);
}

void PhysicsSystem::DestroyCollider(Collider& c) {
    if (!c.colliderHandle_) return;
    const std::vector<ContactEvent> leaves =
        physics_.DestroyCollider(ColliderOf(c.colliderHandle_));
    c.colliderHandle_ = 0;
    c.bodyHandle_ = 0;
    // Switched off by a hook in the middle of telling both sides of a contact: its leaves wait
    // until the other side has heard of that contact, so nobody hears a leave before an enter.
    if (pairDepth_ > 0)
        deferredLeaves_.insert(deferredLeaves_.end(), leaves.begin(), leaves.end());
    else
        DispatchAll(leaves);
}

void PhysicsSystem::SyncCollider(Collider& c) {
    const ColliderId id = ColliderOf(c.colliderHandle_);
    const Rigidbody2D* body = NearestBody(c.GetEntity());
    const uint64_t bodyHandle = body ? body->bodyHandle_ : 0;
    const ColliderPlacement placement = PlacementOf(c.GetEntity(), body);
    if (bodyHandle != c.bodyHandle_) {
        physics_.SetColliderBody(id, BodyOf(bodyHandle), placement);
    } else if (placement == c.placed_) {
        return;
    } else {
        physics_.MoveCollider(id, placement);
    }
    c.bodyHandle_ = bodyHandle;
    c.placed_ = placement;
}

void PhysicsSystem::UpdateShape(Collider& c) {
    if (c.colliderHandle_) physics_.SetColliderShape(ColliderOf(c.colliderHandle_), c.Shape());
}

void PhysicsSystem::UpdateTrigger(Collider& c) {
    if (c.colliderHandle_) physics_.SetColliderTrigger(ColliderOf(c.colliderHandle_), c.IsTrigger);
}

void PhysicsSystem::UpdateMaterial(Collider& c) {
    if (c.colliderHandle_)
        physics_.SetColliderMaterial(ColliderOf(c.colliderHandle_),
                                     materials_.Find(c.Material.name));
}

Collider* PhysicsSystem::Resolve(uint64_t key) const {
    return dynamic_cast<Collider*>(world_.GetComponent(ObjectId::FromPacked(key)));
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsSystem::FollowMovedEntities() {
    for (ObjectId id : Engine(world_).TakeMovedEntities()) {
        Entity* e = world_.GetEntity(id);
        if (!e || !e->ActiveInHierarchy()) continue;
        const auto& components = e->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component)) {
                // Moved by someone else than the step: the body jumps there.
                if (rb->bodyHandle_ && e->PlacementVersion() != rb->drivenVersion_) {
                    rb->driven_ = PoseOf(*e);
                    rb->drivenVersion_ = e->PlacementVersion();
                    physics_.SetTransform(BodyOf(rb->bodyHandle_), rb->driven_);
                }
            } else if (auto* c = dynamic_cast<Collider*>(component); c && c->colliderHandle_) {
                SyncCollider(*c);
            }
        }
    }
}

void PhysicsSystem::DriveEntities() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        auto* rb = dynamic_cast<Rigidbody2D*>(world_.GetComponent(bodies_[i]));
        if (!rb || !rb->bodyHandle_) continue;
        const Pose pose = physics_.GetTransform(BodyOf(rb->bodyHandle_));
        if (pose == rb->driven_) continue;  // at rest: leave the entity (and its children) alone
        Entity& e = rb->GetEntity();
        const Vec3 position = e.Position();
        const Vec3 rotation = e.Rotation();
        e.SetPosition(Vec3{pose.position.x, pose.position.y, position.z});
        e.SetRotation(Vec3{rotation.x, rotation.y, pose.angle});
        rb->driven_ = pose;
        rb->drivenVersion_ = e.PlacementVersion();
    }
}

void PhysicsSystem::FixedStep(World&, float step) {
    FollowMovedEntities();
    // Copied: hooks may destroy colliders, whose leaves are dispatched from a list of their own.
    events_ = physics_.Step(step);
    DriveEntities();
    DispatchAll(events_);
}

void PhysicsSystem::DestructionDone(World&) {
    // A destroyed line's pieces leave Box2D in one pass, within the frame that removed them.
    physics_.FinishRemovals();
}

// ---- contact hooks --------------------------------------------------------------------------

void PhysicsSystem::DispatchAll(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) Dispatch(e);
}

void PhysicsSystem::Dispatch(const ContactEvent& event) {
    const bool leave = event.kind == ContactKind::TriggerLeave;
    const char* hook = HookName(event.kind);
    {
        Collider* a = Resolve(event.keyA);
        Collider* b = Resolve(event.keyB);
        if (!a || !b) return;
        // Nothing but a leave is reported about an entity already on its way out. Decided once
        // for the pair, so both sides of one contact hear of it whichever is told first.
        if (!leave && (a->GetEntity().IsDestroying() || b->GetEntity().IsDestroying())) return;
    }
    // A collider switched off before this contact was told (by an earlier event's hook) has had
    // its overlaps ended already. Decided once for the pair: a collider the first side switches
    // off in its hook (a lamp that lights once) does not cut the other side's report.
    if (!leave && (!physics_.IsAlive(event.a) || !physics_.IsAlive(event.b))) return;
    auto tell = [&](uint64_t selfKey, uint64_t otherKey) {
        // Looked up afresh for each side: the first side's hooks may have destroyed either
        // collider's component.
        Collider* self = Resolve(selfKey);
        Collider* other = Resolve(otherKey);
        if (!self || !other || self->GetEntity().IsDestroying()) return;
        const ObjectId otherComponent = other->Id();
        Engine(world_).Scheduling().CallOnBehaviours(self->GetEntity(), hook, [&](Behaviour& b) {
            auto* o = dynamic_cast<Collider*>(world_.GetComponent(otherComponent));
            if (!o) return;
            switch (event.kind) {
                case ContactKind::TriggerEnter:
                    b.OnTriggerEnter(*o);
                    break;
                case ContactKind::TriggerStay:
                    b.OnTriggerStay(*o);
                    break;
                case ContactKind::TriggerLeave:
                    b.OnTriggerLeave(*o);
                    break;
                case ContactKind::CollisionBegin:
                    b.OnCollisionBegin(*o);
                    break;
            }
        });
    };
    ++pairDepth_;
    tell(event.keyA, event.keyB);
    tell(event.keyB, event.keyA);
    --pairDepth_;
    if (pairDepth_ == 0 && !deferredLeaves_.empty()) {
        const std::vector<ContactEvent> leaves = std::move(deferredLeaves_);
        deferredLeaves_.clear();
        DispatchAll(leaves);
    }
}

// ---- pointer hooks --------------------------------------------------------------------------

void PhysicsSystem::PointerPhase(World& world) {
    const PointerFrame& pointer = world.Pointer();
    auto release = [&] {
        Entity* e = pressed_.Get();
        pressed_ = {};
        if (e)
            Engine(world).Scheduling().CallOnBehaviours(*e, "OnPointerRelease",
                                                        [](Behaviour& b) { b.OnPointerRelease(); });
    };
    if (pointer.wentDown) {
        if (pressed_) release();  // its release was never seen
        if (!pointer.overUi) {
            if (const std::optional<Vec2> at = world.PointerInWorld()) {
                // Topmost by the simple rule: the collider made last.
                Collider* top = nullptr;
                for (uint64_t key : physics_.CollidersAt(*at)) {
                    Collider* c = Resolve(key);
                    if (c && !c->GetEntity().IsDestroying() && (!top || c->serial_ > top->serial_))
                        top = c;
                }
                if (top) {
                    pressed_ = top->GetEntity().Ref();
                    Engine(world).Scheduling().CallOnBehaviours(
                        top->GetEntity(), "OnPointerPress",
                        [](Behaviour& b) { b.OnPointerPress(); });
                }
            }
        }
    }
    if (pointer.wentUp && pressed_) release();
}

}  // namespace brasvel
