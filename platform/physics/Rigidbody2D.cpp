#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {
PhysicsSystem* SystemOf(const Component& c) {
    return c.GetWorld().Context().Find<PhysicsSystem>();
}
BodyId BodyOf(uint64_t handle) {
    return BodyId::FromPacked(handle);
}
}  // namespace

void Rigidbody2D::Describe(ClassTable<Rigidbody2D>& t) {
    t.Field<&Rigidbody2D::Type>()
        .Field<&Rigidbody2D::GravityScale>()
        .Field<&Rigidbody2D::LinearDamping>()
        .Field<&Rigidbody2D::AngularDamping>()
        .Field<&Rigidbody2D::FixedRotation>();
}

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* s = SystemOf(*this)) s->CreateBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (!bodyHandle_) return;
    if (PhysicsSystem* s = SystemOf(*this)) s->DestroyBody(*this);
}

float Rigidbody2D::GetGravityScale() const {
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            return s->Physics().GetGravityScale(BodyOf(bodyHandle_));
    return GravityScale;
}

void Rigidbody2D::SetGravityScale(float scale) {
    GravityScale = scale;
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            s->Physics().SetGravityScale(BodyOf(bodyHandle_), scale);
}

Vec2 Rigidbody2D::GetVelocity() const {
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            return s->Physics().GetVelocity(BodyOf(bodyHandle_));
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!IsFinite(v)) v = {};  // a NaN would spread to every body this one touches
    velocity_ = v;
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this)) s->Physics().SetVelocity(BodyOf(bodyHandle_), v);
}

float Rigidbody2D::GetAngularVelocity() const {
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            return s->Physics().GetAngularVelocity(BodyOf(bodyHandle_));
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            s->Physics().SetAngularVelocity(BodyOf(bodyHandle_), degreesPerSecond);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (bodyHandle_)
        if (PhysicsSystem* s = SystemOf(*this))
            s->Physics().ApplyImpulse(BodyOf(bodyHandle_), impulse);
}

}  // namespace brasvel
