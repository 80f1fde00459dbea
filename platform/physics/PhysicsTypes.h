// Plain values exchanged with the PhysicsWorld: handles, descriptions of bodies and colliders,
// and the contact events a step produces. Nothing here knows Box2D, so callers (the entity
// components) can include it cheaply.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Math.h"

namespace brasvel {

// Once its object is destroyed a handle tests as dead and every operation on it does nothing.
using BodyId = Handle<struct BodyTag>;
using ColliderId = Handle<struct ColliderTag>;

enum class BodyKind : uint8_t { Dynamic, Kinematic };

// A position with a rotation in degrees (counter-clockwise).
struct Pose {
    Vec2 position;
    float angle = 0;
    constexpr bool operator==(const Pose&) const = default;
};

struct BodyDesc {
    BodyKind kind = BodyKind::Dynamic;
    Vec2 position;
    float angle = 0;  // degrees
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    bool bullet = false;  // continuous collision against other moving bodies too
};

// Where a collider's entity sits: in the world for a bodiless collider, relative to its
// body's origin for a collider that belongs to a body. Scale stretches the shape.
struct ColliderPlacement {
    Vec2 position;
    float angle = 0;  // degrees
    Vec2 scale{1, 1};
    constexpr bool operator==(const ColliderPlacement&) const = default;
};

// Shapes, in the collider entity's own frame (before its placement is applied).
// Constructors take the common leading values, so callers need not spell out every field.
struct BoxShape {
    BoxShape() = default;
    explicit BoxShape(Vec2 size_, Vec2 offset_ = {}, float angle_ = 0)
        : size(size_), offset(offset_), angle(angle_) {}
    Vec2 size{1, 1};  // full width and height
    Vec2 offset;
    float angle = 0;  // degrees, about the offset
    // Laid end to end with other such boxes (a drawn line): a shape resting on the next box's
    // face is not pushed by this box's corner where the two meet (SmoothJoins).
    bool smoothJoins = false;
};
struct CircleShape {
    CircleShape() = default;
    explicit CircleShape(float radius_, Vec2 offset_ = {}) : radius(radius_), offset(offset_) {}
    float radius = 0.5f;
    Vec2 offset;
};
// An open line through two or more points, solid on both sides (one fixture per segment).
struct EdgeShape {
    EdgeShape() = default;
    explicit EdgeShape(std::vector<Vec2> points_, Vec2 offset_ = {})
        : points(std::move(points_)), offset(offset_) {}
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    Vec2 offset;
};
// A convex polygon of 3 to 8 points (the hull of the points is used).
struct PolygonShape {
    PolygonShape() = default;
    explicit PolygonShape(std::vector<Vec2> points_, Vec2 offset_ = {})
        : points(std::move(points_)), offset(offset_) {}
    std::vector<Vec2> points;
    Vec2 offset;
};
using ColliderShape = std::variant<BoxShape, CircleShape, EdgeShape, PolygonShape>;

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0;  // restitution: 0 no bounce, 1 keeps all speed
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    bool isTrigger = false;
    PhysicsMaterial material;
    float density = 1;            // mass per area on a dynamic body; triggers add no mass
    uint64_t userKey = 0;         // the caller's own id, named in contact events and point queries
    BodyId body;                  // null: bodiless (static until its entity moves)
    ColliderPlacement placement;  // world placement if bodiless, else relative to the body
    bool enabled = true;
};

// Whether a collider's shape could be given to Box2D as described.
enum class ShapeStatus : uint8_t {
    Ok,
    Clamped,   // a value was out of range and was brought into range
    Rejected,  // the shape cannot be built; the collider exists but touches nothing
};

enum class ContactKind : uint8_t { TriggerEnter, TriggerStay, TriggerLeave, CollisionBegin };

// One pair of colliders; both sides are meant to be told, each about the other.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ColliderId a, b;
    uint64_t keyA = 0, keyB = 0;
};

}  // namespace brasvel
