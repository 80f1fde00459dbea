// The 2D physics world over Box2D: bodies and colliders behind generation-checked ids, one
// fixed step at a time, and the contact events of each step as a plain list. Colliders without
// a body live as fixtures of two shared static bodies, one for solids and one for trigger areas
// (a static body per collider would make every step walk thousands of bodies); one whose entity
// moves gets a kinematic body of its own, so its contacts continue. Every value is checked
// before Box2D sees it (see ShapeGuard).
//
// Contract of events:
// - Step() returns the events of that step; the list stays valid until the next Step().
//   Nothing is reported from inside Box2D, so handlers may create and destroy freely.
// - A pair reports only if at least one collider belongs to a body the caller created.
// - TriggerEnter in the step an overlap begins, TriggerStay in every later step it lasts,
//   TriggerLeave in the step it ends. CollisionBegin when two solid colliders start touching.
// - DestroyCollider() and SetColliderEnabled(false) return the leaves of the overlaps they end,
//   at once; from then on no event names a destroyed collider. Events later in a list that a
//   handler is walking may name a collider the handler destroyed: check IsAlive() first.
// - A fixture re-created for a new shape, scale or body, or for the first move of a bodiless
//   collider, never reports a leave and an enter for an overlap that continues.
// - Box2D makes no contacts between two bodies that are not dynamic: a kinematic body the
//   caller creates meets dynamic bodies only.
#pragma once

#include <box2d/b2_collision.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2ContactFilter;
class b2Fixture;
class b2World;

namespace brasvel {

class Logger;

class PhysicsWorld {
  public:
    static constexpr Vec2 kGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kMinStep = 1e-6f;  // shorter steps would drive moves at absurd speeds
    // Box2D pairs every new fixture with each one it overlaps and makes a contact for every
    // overlapping pair of bodies, and fails without a word when an allocation does: 200,000
    // colliders in one spot ended the process. Far above a level (tens) or a long drawn line
    // (a few thousand pieces), these keep the worst case to a few hundred MB. A collider over
    // the limit touches nothing; a pair over the contact limit does not collide.
    static constexpr size_t kMaxColliders = 8192;
    static constexpr int kMaxContacts = 100000;

    explicit PhysicsWorld(Logger& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. Non-finite values are replaced (position 0, angle 0, scale 1) with a log line.
    BodyId CreateBody(const BodyDesc& desc);
    // Its colliders stay, as bodiless colliders where the body left them.
    void DestroyBody(BodyId id);
    bool IsAlive(BodyId id) const;
    float GetGravityScale(BodyId id) const;
    void SetGravityScale(BodyId id, float scale);
    Vec2 GetVelocity(BodyId id) const;
    void SetVelocity(BodyId id, Vec2 velocity);
    float GetAngularVelocity(BodyId id) const;  // degrees per second
    void SetAngularVelocity(BodyId id, float degreesPerSecond);
    void ApplyImpulse(BodyId id, Vec2 impulse);  // at the centre of mass
    Pose GetTransform(BodyId id) const;
    void SetTransform(BodyId id, Pose pose);

    // Colliders. A collider always gets an id; if its shape is Rejected it touches nothing
    // until a later change makes the shape valid (see GetShapeStatus).
    ColliderId CreateCollider(const ColliderDesc& desc);
    std::vector<ContactEvent> DestroyCollider(ColliderId id);
    // Destroys the Box2D fixtures of the static colliders removed since the last call, in the
    // order they were removed. Every other change and each step does it first by itself;
    // calling it after a batch of removals keeps their cost where they happened.
    void FinishRemovals();
    // Disabling removes the fixture but keeps the description; enabling builds it again.
    std::vector<ContactEvent> SetColliderEnabled(ColliderId id, bool enabled);
    // The collider's entity moved (placement as in ColliderDesc). A bodiless collider gets its
    // own kinematic body on its first move, which then travels there during the next step.
    void MoveCollider(ColliderId id, const ColliderPlacement& placement);
    void SetColliderShape(ColliderId id, const ColliderShape& shape);
    void SetColliderMaterial(ColliderId id, PhysicsMaterial material);
    // An overlap that goes on across the change keeps the kind it began with.
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    // Moves the collider onto `body` (placement relative to it) or, with a null body, makes it
    // bodiless at the world placement given.
    void SetColliderBody(ColliderId id, BodyId body, const ColliderPlacement& placement);

    bool IsAlive(ColliderId id) const;
    uint64_t GetUserKey(ColliderId id) const;
    BodyId GetColliderBody(ColliderId id) const;
    bool IsColliderEnabled(ColliderId id) const;
    ShapeStatus GetShapeStatus(ColliderId id) const;

    // One fixed step of dt seconds and the events it produced. A dt of 0 (paused) does
    // nothing; a negative, tiny or non-finite one does nothing and logs.
    const std::vector<ContactEvent>& Step(float dt);

    // User keys of the colliders (triggers too) whose shape contains the point.
    std::vector<uint64_t> CollidersAt(Vec2 worldPoint) const;

    // For diagnostics, debug drawing and benchmarks only.
    const b2World& Box2D() const { return *world_; }
    size_t TrackedPairCount() const { return tracker_.PairCount(); }

  private:
    struct BodySlot {
        uint32_t generation = 0;
        b2Body* body = nullptr;
        std::vector<uint32_t> colliders;
    };
    struct ColliderSlot {
        uint32_t generation = 0;
        bool alive = false;
        ColliderDesc desc;
        std::vector<b2Fixture*> fixtures;
        bool onSharedBody = false;   // its fixtures are on one of the shared static bodies
        b2Body* ownBody = nullptr;   // kinematic body of a bodiless collider that moved
        bool placementValid = true;  // false: given a non-finite placement, no fixture yet
        bool moved = false;          // bodiless and moved at least once
        bool moveQueued = false;     // ownBody travels to desc.placement in the next step
        float driveAngle = 0;        // radians, the unwrapped angle ownBody is driven to
        ShapeStatus status = ShapeStatus::Ok;
        std::string lastProblem;  // logged once until it changes
    };

    BodySlot* Find(BodyId id);
    const BodySlot* Find(BodyId id) const;
    ColliderSlot* Find(ColliderId id);
    const ColliderSlot* Find(ColliderId id) const;
    TrackedCollider Describe(uint32_t index) const;

    void BuildFixtures(uint32_t index);
    void DestroyFixtures(ColliderSlot& slot);
    void Rebuild(uint32_t index);
    void DetachFromBody(uint32_t index);
    void DestroyOwnBody(ColliderSlot& slot);
    void WakeBodiesUnderNewFixtures();
    void PairNewFixtures();
    bool AnyBodyAwake() const;
    void DriveMovedColliders(float dt);
    void SettleMovedColliders();
    bool CheckValue(const GuardResult& r, const char* what);

    Logger& log_;
    std::unique_ptr<b2World> world_;
    // Static colliders without a body of their own: solids on one body, trigger areas on
    // another. Box2D finds a fixture it removes by walking its body's list from the newest, so
    // a line's pieces, removed newest first, are never walked past the areas of a level.
    b2Body* sharedStatic_ = nullptr;
    b2Body* sharedTriggers_ = nullptr;
    ContactTracker tracker_;
    std::unique_ptr<b2ContactFilter> contactLimit_;
    size_t collidersWithFixtures_ = 0;
    bool overLimitLogged_ = false;
    bool contactLimitReached_ = false;  // in this step
    bool contactLimitLogged_ = false;   // until the contacts fall to half the limit
    std::vector<BodySlot> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<uint32_t> movedQueue_;
    std::vector<ContactEvent> events_;
    std::vector<Box2DShape> scratchShapes_;
    std::vector<b2AABB> newFixtureBoxes_;  // fixtures made since the last step
    // Removed static colliders whose fixtures are still in Box2D, oldest removal first; their
    // slots are free once those fixtures are gone.
    std::vector<uint32_t> doomedSlots_;
    static constexpr int kPairUpAfter = 256;
    int fixturesSinceStep_ = 0;
    // With no body awake, a Box2D step moves nothing and updates no contact: all it does is
    // pair the fixtures made or moved since the step before. Such a step (a line drawn over a
    // level at rest) only pairs them, which spares Box2D's walks over every body and contact
    // and its ten clock reads. That is the same step only if its time is that of the last
    // solved one, as Box2D scales the impulses it carries by the ratio of the two, and while
    // no contact waits to be filtered again, which this world never asks for: it makes no
    // joints, and its collision filter (the contact limit) only refuses new pairs.
    float solvedStep_ = 0;  // seconds of the last step Box2D solved; 0 before the first
};

}  // namespace brasvel
