#include "platform/physics/Collider.h"

#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeGuard.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

FieldError FieldCodec<PhysicsMaterialRef>::Read(const Json& j, PhysicsMaterialRef& out,
                                                LoadContext&) {
    if (!j.is_string()) return "expected a physics material name";
    out.name = j.get<std::string>();
    return std::nullopt;
}

namespace {
PhysicsSystem* SystemOf(const Component& c) {
    return c.GetWorld().Context().Find<PhysicsSystem>();
}
}  // namespace

void Collider::SetTrigger(bool trigger) {
    IsTrigger = trigger;
    if (colliderHandle_)
        if (PhysicsSystem* s = SystemOf(*this)) s->UpdateTrigger(*this);
}

void Collider::SetMaterial(const PhysicsMaterialRef& material) {
    Material = material;
    if (colliderHandle_)
        if (PhysicsSystem* s = SystemOf(*this)) s->UpdateMaterial(*this);
}

void Collider::SetOffset(Vec2 offset) {
    Offset = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (colliderHandle_)
        if (PhysicsSystem* s = SystemOf(*this)) s->UpdateShape(*this);
}

Rigidbody2D* Collider::AttachedBody() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent().Get())
        if (Rigidbody2D* body = e->Get<Rigidbody2D>(); body && body->IsLive()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = SystemOf(*this)) s->CreateCollider(*this);
}

void Collider::OnDisable() {
    if (!colliderHandle_) return;
    if (PhysicsSystem* s = SystemOf(*this)) s->DestroyCollider(*this);
}

// ---- shapes ---------------------------------------------------------------------------------

void BoxCollider2D::Describe(ClassTable<BoxCollider2D>& t) {
    DescribeCommon(t);
    t.Field<&BoxCollider2D::Size>().Field<&BoxCollider2D::SmoothJoins>();
}
void BoxCollider2D::SetSize(Vec2 size) {
    Size = size;
    ShapeChanged();
}
ColliderShape BoxCollider2D::Shape() const {
    BoxShape shape(Size, Offset);
    shape.smoothJoins = SmoothJoins;
    return shape;
}

void CircleCollider2D::Describe(ClassTable<CircleCollider2D>& t) {
    DescribeCommon(t);
    t.Field<&CircleCollider2D::Radius>();
}
void CircleCollider2D::SetRadius(float radius) {
    Radius = radius;
    ShapeChanged();
}
ColliderShape CircleCollider2D::Shape() const {
    return CircleShape(Radius, Offset);
}

void EdgeCollider2D::Describe(ClassTable<EdgeCollider2D>& t) {
    DescribeCommon(t);
    t.Field<&EdgeCollider2D::Points>();
}
bool EdgeCollider2D::MakesEdge(Vec2 a, Vec2 b) {
    return !ShapeGuard::Segment(a, b).Rejected();
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    Points = std::move(points);
    ShapeChanged();
}
ColliderShape EdgeCollider2D::Shape() const {
    return EdgeShape(Points, Offset);
}

void PolygonCollider2D::Describe(ClassTable<PolygonCollider2D>& t) {
    DescribeCommon(t);
    t.Field<&PolygonCollider2D::Points>();
}
void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    Points = std::move(points);
    ShapeChanged();
}
ColliderShape PolygonCollider2D::Shape() const {
    return PolygonShape(Points, Offset);
}

}  // namespace brasvel
