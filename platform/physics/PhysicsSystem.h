// The engine's physics system: owns the PhysicsWorld and the named materials, makes bodies and
// colliders for the Rigidbody2D and Collider components, keeps them where their entities are,
// steps the world, writes the bodies' poses back to their entities, and then gives the contact
// and pointer hooks to the behaviours. Hooks run after the step, never from inside Box2D.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Refs.h"
#include "platform/scene/System.h"

namespace brasvel {

class Collider;
class Entity;
class Rigidbody2D;
class World;

class PhysicsSystem : public System {
  public:
    // Reads the materials from physics/materials.json under the world's assets folder.
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // After the UI system (-100), which takes presses over its controls first.
    int Order() const override { return 0; }
    void PointerPhase(World& world) override;
    void FixedStep(World& world, float step) override;
    void DestructionDone(World& world) override;

    PhysicsWorld& Physics() { return physics_; }
    const PhysicsWorld& Physics() const { return physics_; }
    const PhysicsMaterials& Materials() const { return materials_; }

    // Component side (called from the components' lifecycle and setters).
    void CreateBody(Rigidbody2D& body);
    void DestroyBody(Rigidbody2D& body);
    void CreateCollider(Collider& collider);
    void DestroyCollider(Collider& collider);
    void UpdateShape(Collider& collider);
    void UpdateTrigger(Collider& collider);
    void UpdateMaterial(Collider& collider);

  private:
    Rigidbody2D* NearestBody(const Entity& entity) const;
    // Puts a collider on its nearest body (or none) at its entity's current placement.
    void SyncCollider(Collider& collider);
    // Every live collider under `entity` whose nearest body may have changed.
    void ResyncSubtree(Entity& entity, const Rigidbody2D* stopAt);
    void FollowMovedEntities();
    void DriveEntities();
    void Dispatch(const ContactEvent& event);
    void DispatchAll(const std::vector<ContactEvent>& events);
    Collider* Resolve(uint64_t key) const;

    World& world_;
    PhysicsWorld physics_;
    PhysicsMaterials materials_;
    std::vector<ObjectId> bodies_;  // Rigidbody2D components that have a body
    std::vector<ContactEvent> events_;
    uint64_t nextSerial_ = 1;
    int pairDepth_ = 0;  // inside the telling of one contact's two sides
    std::vector<ContactEvent> deferredLeaves_;
    EntityRef pressed_;  // the entity whose press the next pointer release ends
};

}  // namespace brasvel
