// A 2D body on an entity: the physics world moves it and it drives the entity's placement.
// Added with default settings it is dynamic with gravity scale 1. Colliders on the same
// entity or its children belong to it.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

enum class BodyType { Dynamic = 0, Kinematic = 1 };

class Rigidbody2D final : public Component {
  public:
    // Scene settings (read when the body is made).
    BodyType Type = BodyType::Dynamic;
    float GravityScale = 1;
    float LinearDamping = 0;
    float AngularDamping = 0.05f;
    bool FixedRotation = false;

    static void Describe(ClassTable<Rigidbody2D>& t);

    // Without a body (not live, or no physics system) these read and write stored values; a
    // body made later starts with the stored velocities.
    float GetGravityScale() const;
    void SetGravityScale(float scale);
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 v);
    float GetAngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddImpulse(Vec2 impulse);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    uint64_t bodyHandle_ = 0;  // the physics world's id of the body, 0 while none
    Vec2 velocity_;
    float angularVelocity_ = 0;
    Pose driven_;                 // the pose last written to the entity
    uint32_t drivenVersion_ = 0;  // the entity's placement version after that write
};

}  // namespace brasvel
