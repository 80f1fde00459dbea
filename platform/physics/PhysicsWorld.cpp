#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/SmoothJoins.h"

namespace brasvel {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

uint32_t NextGeneration(uint32_t g) {
    return g + 1 == 0 ? 1 : g + 1;
}

class PointQuery : public b2QueryCallback {
  public:
    explicit PointQuery(b2Vec2 p) : point(p) {}
    bool ReportFixture(b2Fixture* fixture) override {
        uintptr_t tag = fixture->GetUserData().pointer;
        if (tag != 0 && fixture->TestPoint(point)) indices.push_back(uint32_t(tag - 1));
        return true;
    }
    b2Vec2 point;
    std::vector<uint32_t> indices;
};

// Refuses a new contact once the world holds kMaxContacts; Box2D asks before it makes one.
class ContactLimit : public b2ContactFilter {
  public:
    ContactLimit(const b2World& world, bool& reached) : world_(world), reached_(reached) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (world_.GetContactCount() >= PhysicsWorld::kMaxContacts) {
            reached_ = true;
            return false;
        }
        return b2ContactFilter::ShouldCollide(a, b);
    }

  private:
    const b2World& world_;
    bool& reached_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Logger& log)
    : log_(log),
      world_(std::make_unique<b2World>(ToB2(kGravity))),
      tracker_([this](uint32_t index) { return Describe(index); }) {
    world_->SetContactListener(&tracker_);
    contactLimit_ = std::make_unique<ContactLimit>(*world_, contactLimitReached_);
    world_->SetContactFilter(contactLimit_.get());
    tracker_.SetFilter([this](b2Contact& contact) {
        return !SmoothJoins::IsGhostCorner(*world_, contact, [this](const b2Fixture& f) {
            const uintptr_t tag = const_cast<b2Fixture&>(f).GetUserData().pointer;
            if (tag == 0 || tag > colliders_.size()) return false;
            const auto* box = std::get_if<BoxShape>(&colliders_[tag - 1].desc.shape);
            return box && box->smoothJoins;
        });
    });
    b2BodyDef def;
    def.type = b2_staticBody;
    sharedStatic_ = world_->CreateBody(&def);
    sharedTriggers_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D frees its bodies without callbacks, but the tracker goes first: unhook it.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

bool PhysicsWorld::CheckValue(const GuardResult& r, const char* what) {
    if (!r.Rejected()) return true;
    log_.Warn(std::string("Physics: ") + what + " ignored: " + r.problem);
    return false;
}

// ---- lookups --------------------------------------------------------------------------------

PhysicsWorld::BodySlot* PhysicsWorld::Find(BodyId id) {
    return const_cast<BodySlot*>(std::as_const(*this).Find(id));
}

const PhysicsWorld::BodySlot* PhysicsWorld::Find(BodyId id) const {
    if (id.IsNull() || id.index >= bodies_.size()) return nullptr;
    const BodySlot& s = bodies_[id.index];
    return s.body != nullptr && s.generation == id.generation ? &s : nullptr;
}

PhysicsWorld::ColliderSlot* PhysicsWorld::Find(ColliderId id) {
    return const_cast<ColliderSlot*>(std::as_const(*this).Find(id));
}

const PhysicsWorld::ColliderSlot* PhysicsWorld::Find(ColliderId id) const {
    if (id.IsNull() || id.index >= colliders_.size()) return nullptr;
    const ColliderSlot& s = colliders_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

TrackedCollider PhysicsWorld::Describe(uint32_t index) const {
    const ColliderSlot& s = colliders_[index];
    return {{index, s.generation}, s.desc.userKey, s.desc.isTrigger, !s.desc.body.IsNull()};
}

bool PhysicsWorld::IsAlive(BodyId id) const {
    return Find(id) != nullptr;
}
bool PhysicsWorld::IsAlive(ColliderId id) const {
    return Find(id) != nullptr;
}

uint64_t PhysicsWorld::GetUserKey(ColliderId id) const {
    const ColliderSlot* s = Find(id);
    return s ? s->desc.userKey : 0;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderSlot* s = Find(id);
    return s ? s->desc.body : BodyId{};
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderSlot* s = Find(id);
    return s && s->desc.enabled;
}

ShapeStatus PhysicsWorld::GetShapeStatus(ColliderId id) const {
    const ColliderSlot* s = Find(id);
    return s ? s->status : ShapeStatus::Rejected;
}

// ---- bodies ---------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDesc& in) {
    FinishRemovals();
    BodyDesc d = in;
    if (!CheckValue(ShapeGuard::Point(d.position), "body position")) d.position = {};
    if (!CheckValue(ShapeGuard::Finite(d.angle), "body angle")) d.angle = 0;
    if (!CheckValue(ShapeGuard::Finite(d.gravityScale), "body gravity scale")) d.gravityScale = 1;
    if (!std::isfinite(d.linearDamping) || d.linearDamping < 0) d.linearDamping = 0;
    if (!std::isfinite(d.angularDamping) || d.angularDamping < 0) d.angularDamping = 0;

    b2BodyDef def;
    def.type = d.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(d.position);
    def.angle = d.angle * kDegToRad;
    def.gravityScale = d.gravityScale;
    def.linearDamping = d.linearDamping;
    def.angularDamping = d.angularDamping;
    def.fixedRotation = d.fixedRotation;
    def.bullet = d.bullet;

    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.push_back({1, nullptr, {}});
    }
    BodySlot& slot = bodies_[index];
    slot.body = world_->CreateBody(&def);
    return {index, slot.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    FinishRemovals();
    BodySlot* slot = Find(id);
    if (!slot) return;
    const Pose pose = GetTransform(id);
    std::vector<uint32_t> orphans = std::move(slot->colliders);
    for (uint32_t index : orphans) {
        ColliderSlot& c = colliders_[index];
        DestroyFixtures(c);
        // Leave it where the body carried it.
        const ColliderPlacement& local = c.desc.placement;
        c.desc.placement = {pose.position + Rotate(local.position, pose.angle),
                            pose.angle + local.angle, local.scale};
        c.desc.body = {};
    }
    world_->DestroyBody(slot->body);
    slot->body = nullptr;
    slot->colliders.clear();
    slot->generation = NextGeneration(slot->generation);
    freeBodies_.push_back(id.index);
    for (uint32_t index : orphans) BuildFixtures(index);
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
    const BodySlot* s = Find(id);
    return s ? s->body->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    FinishRemovals();
    BodySlot* s = Find(id);
    if (!s || !CheckValue(ShapeGuard::Finite(scale), "gravity scale")) return;
    s->body->SetGravityScale(scale);
    s->body->SetAwake(true);  // a body at rest must feel its new gravity
}

Vec2 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodySlot* s = Find(id);
    return s ? FromB2(s->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
    FinishRemovals();
    BodySlot* s = Find(id);
    // A NaN velocity does not abort Box2D: it spreads silently to every body it touches.
    if (!s || !CheckValue(ShapeGuard::Point(velocity), "velocity")) return;
    s->body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodySlot* s = Find(id);
    return s ? s->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    FinishRemovals();
    BodySlot* s = Find(id);
    if (!s || !CheckValue(ShapeGuard::Finite(degreesPerSecond), "angular velocity")) return;
    s->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsWorld::ApplyImpulse(BodyId id, Vec2 impulse) {
    FinishRemovals();
    BodySlot* s = Find(id);
    if (!s || !CheckValue(ShapeGuard::Point(impulse), "impulse")) return;
    s->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

Pose PhysicsWorld::GetTransform(BodyId id) const {
    const BodySlot* s = Find(id);
    if (!s) return {};
    return {FromB2(s->body->GetPosition()), s->body->GetAngle() * kRadToDeg};
}

void PhysicsWorld::SetTransform(BodyId id, Pose pose) {
    FinishRemovals();
    BodySlot* s = Find(id);
    if (!s || !CheckValue(ShapeGuard::Point(pose.position), "body position") ||
        !CheckValue(ShapeGuard::Finite(pose.angle), "body angle"))
        return;
    s->body->SetTransform(ToB2(pose.position), pose.angle * kDegToRad);
    s->body->SetAwake(true);
}

// ---- colliders ------------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& in) {
    FinishRemovals();
    uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
        colliders_.back().generation = 1;
        // Room for every slot to be removed at once: a whole line goes in one frame, which
        // should not also grow these lists.
        if (doomedSlots_.capacity() < colliders_.capacity()) {
            doomedSlots_.reserve(colliders_.capacity());
            freeColliders_.reserve(colliders_.capacity());
        }
    }
    ColliderSlot& slot = colliders_[index];
    slot.alive = true;
    slot.desc = in;
    slot.status = ShapeStatus::Ok;
    slot.lastProblem.clear();

    Guarded<PhysicsMaterial> material = ShapeGuard::Material(in.material);
    if (!material.problem.empty()) log_.Warn("Physics: collider material: " + material.problem);
    slot.desc.material = material.value;
    Guarded<float> density = ShapeGuard::Density(in.density);
    if (!density.problem.empty()) log_.Warn("Physics: collider density: " + density.problem);
    slot.desc.density = density.value;

    slot.placementValid =
        CheckValue(ShapeGuard::CheckPlacement(in.placement), "collider placement");
    if (!slot.placementValid) slot.desc.placement = {};

    if (!in.body.IsNull()) {
        if (BodySlot* body = Find(in.body)) {
            body->colliders.push_back(index);
        } else {
            log_.Warn("Physics: collider given a destroyed body; it is bodiless");
            slot.desc.body = {};
        }
    }
    BuildFixtures(index);
    return {index, slot.generation};
}

std::vector<ContactEvent> PhysicsWorld::DestroyCollider(ColliderId id) {
    std::vector<ContactEvent> leaves;
    ColliderSlot* slot = Find(id);
    if (!slot) return leaves;
    // A static collider's fixtures wait to be destroyed together with the others removed
    // around the same time (a whole line): one tight pass over Box2D's tree instead of Box2D
    // work interleaved with the teardown of each piece's entity. Any other call into Box2D
    // finishes that pass first, so Box2D sees the very same sequence of calls either way.
    const bool shared = slot->fixtures.empty() || slot->onSharedBody;
    if (!shared) {
        FinishRemovals();
        DestroyFixtures(*slot);
    }
    // The pairs are forgotten now; Box2D's end of those contacts, later, finds nothing to end.
    tracker_.ForgetCollider(id.index, leaves);
    DestroyOwnBody(*slot);
    DetachFromBody(id.index);
    slot->alive = false;
    slot->generation = NextGeneration(slot->generation);
    // The rest of its description stays until the slot is reused (which writes a new one);
    // an edge's or a polygon's points are let go now.
    if (!std::holds_alternative<BoxShape>(slot->desc.shape)) slot->desc.shape = BoxShape{};
    slot->desc.userKey = 0;
    slot->moved = false;
    // Reused only once its fixtures are gone: they still carry its index.
    (shared ? doomedSlots_ : freeColliders_).push_back(id.index);
    return leaves;
}

void PhysicsWorld::FinishRemovals() {
    if (doomedSlots_.empty()) return;
    for (uint32_t index : doomedSlots_) DestroyFixtures(colliders_[index]);
    freeColliders_.insert(freeColliders_.end(), doomedSlots_.begin(), doomedSlots_.end());
    doomedSlots_.clear();
}

std::vector<ContactEvent> PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    FinishRemovals();
    std::vector<ContactEvent> leaves;
    ColliderSlot* slot = Find(id);
    if (!slot || slot->desc.enabled == enabled) return leaves;
    slot->desc.enabled = enabled;
    if (enabled) {
        BuildFixtures(id.index);
    } else {
        DestroyFixtures(*slot);
        tracker_.ForgetCollider(id.index, leaves);
    }
    return leaves;
}

void PhysicsWorld::MoveCollider(ColliderId id, const ColliderPlacement& placement) {
    FinishRemovals();
    ColliderSlot* slot = Find(id);
    if (!slot || !CheckValue(ShapeGuard::CheckPlacement(placement), "collider placement")) return;
    if (!slot->placementValid) {
        // Its first usable placement: nothing to travel from.
        slot->placementValid = true;
        slot->desc.placement = placement;
        Rebuild(id.index);
        return;
    }
    const ColliderPlacement old = slot->desc.placement;
    if (old == placement) return;
    const bool scaleChanged = old.scale != placement.scale;
    const bool poseChanged = old.position != placement.position || old.angle != placement.angle;
    slot->desc.placement = placement;

    if (!slot->desc.body.IsNull() || !poseChanged) {
        // Relative to its body, or scale only: the shape itself changes.
        Rebuild(id.index);
        return;
    }
    if (!slot->moved) {
        // First move: leave the shared static body for a kinematic one of its own, starting
        // where the collider was, and travel from there during the next step.
        slot->moved = true;
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = ToB2(old.position);
        def.angle = old.angle * kDegToRad;
        slot->ownBody = world_->CreateBody(&def);
        slot->driveAngle = def.angle;
        Rebuild(id.index);
    } else if (scaleChanged) {
        Rebuild(id.index);
    }
    if (!slot->desc.enabled) {
        // Nothing to collide with on the way: jump there.
        slot->driveAngle = placement.angle * kDegToRad;
        slot->ownBody->SetTransform(ToB2(placement.position), slot->driveAngle);
        return;
    }
    if (!slot->moveQueued) {
        slot->moveQueued = true;
        movedQueue_.push_back(id.index);
    }
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ColliderShape& shape) {
    FinishRemovals();
    ColliderSlot* slot = Find(id);
    if (!slot) return;
    slot->desc.shape = shape;
    Rebuild(id.index);
}

void PhysicsWorld::SetColliderMaterial(ColliderId id, PhysicsMaterial material) {
    FinishRemovals();
    ColliderSlot* slot = Find(id);
    if (!slot) return;
    Guarded<PhysicsMaterial> checked = ShapeGuard::Material(material);
    if (!checked.problem.empty()) log_.Warn("Physics: collider material: " + checked.problem);
    slot->desc.material = checked.value;
    for (b2Fixture* f : slot->fixtures) {
        f->SetFriction(checked.value.friction);
        f->SetRestitution(checked.value.bounciness);
        // Contacts mix the two materials when they are made; remix the existing ones.
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
                c->ResetFriction();
                c->ResetRestitution();
            }
        }
    }
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    FinishRemovals();
    ColliderSlot* slot = Find(id);
    if (!slot || slot->desc.isTrigger == isTrigger) return;
    slot->desc.isTrigger = isTrigger;
    Rebuild(id.index);
}

void PhysicsWorld::SetColliderBody(ColliderId id, BodyId body, const ColliderPlacement& placement) {
    FinishRemovals();
    ColliderSlot* slot = Find(id);
    if (!slot) return;
    BodySlot* target = Find(body);
    if (!body.IsNull() && !target) return;  // a destroyed body: nothing to attach to
    if (!CheckValue(ShapeGuard::CheckPlacement(placement), "collider placement")) return;
    DestroyFixtures(*slot);
    DetachFromBody(id.index);
    slot->desc.placement = placement;
    slot->placementValid = true;
    if (target) {
        DestroyOwnBody(*slot);
        slot->moved = false;
        slot->desc.body = body;
        target->colliders.push_back(id.index);
    } else if (slot->ownBody) {
        slot->moveQueued = false;
        slot->driveAngle = placement.angle * kDegToRad;
        slot->ownBody->SetTransform(ToB2(placement.position), slot->driveAngle);
    }
    BuildFixtures(id.index);
}

// ---- fixtures -------------------------------------------------------------------------------

void PhysicsWorld::BuildFixtures(uint32_t index) {
    ColliderSlot& slot = colliders_[index];
    if (!slot.placementValid) {
        slot.status = ShapeStatus::Rejected;
        return;
    }
    b2Body* target = slot.desc.isTrigger ? sharedTriggers_ : sharedStatic_;
    ColliderPlacement frame = slot.desc.placement;
    if (BodySlot* body = Find(slot.desc.body)) {
        target = body->body;
    } else if (slot.ownBody) {
        target = slot.ownBody;
        frame = {{}, 0, frame.scale};  // the body carries position and angle
    }
    GuardResult result = FixtureBuilder::Build(slot.desc.shape, frame, scratchShapes_);
    slot.status = result.status;
    if (result.problem != slot.lastProblem) {
        if (!result.problem.empty())
            log_.Warn("Physics: collider " + std::to_string(slot.desc.userKey) + ": " +
                      result.problem);
        slot.lastProblem = result.problem;
    }
    if (!slot.desc.enabled) return;
    if (collidersWithFixtures_ >= kMaxColliders) {
        slot.status = ShapeStatus::Rejected;
        if (!overLimitLogged_)
            log_.Warn("Physics: more than " + std::to_string(kMaxColliders) +
                      " colliders; collider " + std::to_string(slot.desc.userKey) +
                      " and later ones touch nothing");
        overLimitLogged_ = true;
        return;
    }

    b2FixtureDef def;
    def.friction = slot.desc.material.friction;
    def.restitution = slot.desc.material.bounciness;
    def.density = slot.desc.isTrigger ? 0.0f : slot.desc.density;  // trigger areas weigh nothing
    def.isSensor = slot.desc.isTrigger;
    def.userData.pointer = ContactTracker::FixtureTag(index);
    slot.onSharedBody = target == sharedStatic_ || target == sharedTriggers_;
    for (const Box2DShape& shape : scratchShapes_) {
        std::visit([&def](const auto& s) { def.shape = &s; }, shape);
        b2Fixture* fixture = target->CreateFixture(&def);
        slot.fixtures.push_back(fixture);
        ++fixturesSinceStep_;
        for (int32 i = 0; i < fixture->GetShape()->GetChildCount(); ++i)
            newFixtureBoxes_.push_back(fixture->GetAABB(i));
    }
    if (!slot.fixtures.empty()) ++collidersWithFixtures_;
    if (target->GetType() != b2_staticBody) target->SetAwake(true);
}

void PhysicsWorld::DestroyFixtures(ColliderSlot& slot) {
    if (slot.fixtures.empty()) return;
    // Box2D searches the list of fixtures made since its last step for each one destroyed, so
    // taking down a large scene before it ever stepped would be quadratic: pair the new
    // fixtures up now, as the next step would, which empties that list.
    if (fixturesSinceStep_ > kPairUpAfter) {
        PairNewFixtures();
        fixturesSinceStep_ = 0;
    }
    // Box2D calls the tracker's EndContact for every touching contact of these fixtures.
    for (b2Fixture* f : slot.fixtures) f->GetBody()->DestroyFixture(f);
    slot.fixtures.clear();
    if (--collidersWithFixtures_ < kMaxColliders) overLimitLogged_ = false;
}

void PhysicsWorld::Rebuild(uint32_t index) {
    DestroyFixtures(colliders_[index]);
    BuildFixtures(index);
}

void PhysicsWorld::DetachFromBody(uint32_t index) {
    ColliderSlot& slot = colliders_[index];
    if (BodySlot* body = Find(slot.desc.body)) std::erase(body->colliders, index);
    slot.desc.body = {};
}

void PhysicsWorld::DestroyOwnBody(ColliderSlot& slot) {
    if (!slot.ownBody) return;
    world_->DestroyBody(slot.ownBody);
    slot.ownBody = nullptr;
    slot.moveQueued = false;
}

// Box2D updates a contact only while one of its bodies is awake, so a new fixture under a body
// at rest would go unnoticed: before each step, bodies asleep whose fixtures overlap a fixture
// made since the last step are woken. Sleepers are few, so this walks them instead of querying
// the broad-phase tree once per new fixture (a drawn line adds one every frame).
void PhysicsWorld::WakeBodiesUnderNewFixtures() {
    if (newFixtureBoxes_.empty()) return;
    b2AABB all = newFixtureBoxes_.front();
    for (const b2AABB& box : newFixtureBoxes_) all.Combine(box);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || body->IsAwake() || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f && !body->IsAwake(); f = f->GetNext()) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount() && !body->IsAwake(); ++i) {
                const b2AABB& own = f->GetAABB(i);
                if (!b2TestOverlap(own, all)) continue;
                for (const b2AABB& box : newFixtureBoxes_)
                    if (b2TestOverlap(own, box)) {
                        body->SetAwake(true);
                        break;
                    }
            }
        }
    }
    newFixtureBoxes_.clear();
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::PairNewFixtures() {
    // The manager belongs to the world, which is ours to change; Box2D only hands it out const.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::AnyBodyAwake() const {
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (body->IsAwake()) return true;  // static bodies never are
    return false;
}

void PhysicsWorld::DriveMovedColliders(float dt) {
    for (uint32_t index : movedQueue_) {
        ColliderSlot& slot = colliders_[index];
        if (!slot.alive || !slot.moveQueued || !slot.ownBody) continue;
        b2Body* body = slot.ownBody;
        const ColliderPlacement& target = slot.desc.placement;
        float angle = body->GetAngle();
        // Turn the short way round: entity angles may jump from 359 to 1 degree.
        float delta = std::remainder(target.angle * kDegToRad - angle, 2.0f * kPi);
        slot.driveAngle = angle + delta;
        body->SetLinearVelocity(ToB2((target.position - FromB2(body->GetPosition())) / dt));
        body->SetAngularVelocity(delta / dt);
    }
}

void PhysicsWorld::SettleMovedColliders() {
    for (uint32_t index : movedQueue_) {
        ColliderSlot& slot = colliders_[index];
        if (!slot.alive || !slot.moveQueued || !slot.ownBody) continue;
        slot.moveQueued = false;
        b2Body* body = slot.ownBody;
        b2Vec2 target = ToB2(slot.desc.placement.position);
        // Box2D caps a step's travel (2 units, a quarter turn); finish a longer move by a jump.
        if ((body->GetPosition() - target).Length() > 1e-4f ||
            std::fabs(body->GetAngle() - slot.driveAngle) > 1e-5f)
            body->SetTransform(target, slot.driveAngle);
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    movedQueue_.clear();
}

const std::vector<ContactEvent>& PhysicsWorld::Step(float dt) {
    events_.clear();
    if (!(dt >= kMinStep) || !std::isfinite(dt)) {
        if (dt != 0) log_.Warn("Physics: step skipped, its time is not a positive number");
        return events_;
    }
    FinishRemovals();
    WakeBodiesUnderNewFixtures();
    DriveMovedColliders(dt);
    tracker_.BeginStep();
    if (dt == solvedStep_ && !AnyBodyAwake()) {
        PairNewFixtures();
    } else {
        world_->Step(dt, kVelocityIterations, kPositionIterations);
        solvedStep_ = dt;
    }
    fixturesSinceStep_ = 0;
    if (contactLimitReached_ && !contactLimitLogged_)
        log_.Warn("Physics: more than " + std::to_string(kMaxContacts) +
                  " contacts; further overlapping pairs do not collide");
    // Said again only once the crowd has thinned out, not at every pair that comes and goes.
    if (contactLimitReached_) contactLimitLogged_ = true;
    if (world_->GetContactCount() < kMaxContacts / 2) contactLimitLogged_ = false;
    contactLimitReached_ = false;
    tracker_.EndStep(events_);
    SettleMovedColliders();
    return events_;
}

std::vector<uint64_t> PhysicsWorld::CollidersAt(Vec2 worldPoint) const {
    std::vector<uint64_t> keys;
    if (ShapeGuard::Point(worldPoint).Rejected()) return keys;
    PointQuery query(ToB2(worldPoint));
    b2AABB box;
    box.lowerBound = box.upperBound = query.point;
    world_->QueryAABB(&query, box);
    // A collider of several fixtures (an edge line) is named once.
    std::sort(query.indices.begin(), query.indices.end());
    query.indices.erase(std::unique(query.indices.begin(), query.indices.end()),
                        query.indices.end());
    for (uint32_t index : query.indices)
        if (colliders_[index].alive)  // not one removed whose fixture still waits to go
            keys.push_back(colliders_[index].desc.userKey);
    return keys;
}

}  // namespace brasvel
