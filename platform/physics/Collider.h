// Colliders: box, circle, edge and polygon shapes on an entity, solid or trigger areas, with a
// physics material shared by name. A collider without a body (on its entity or an ancestor)
// is static; if a behaviour moves its entity it follows, and its contacts stay continuous.
// Contact hooks go to the behaviours of both entities when at least one side has a body.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class Rigidbody2D;

// A physics material (friction, bounciness) defined once in assets/physics/materials.json.
struct PhysicsMaterialRef {
    std::string name;  // empty: the default material
    bool operator==(const PhysicsMaterialRef&) const = default;
};

template <>
struct FieldCodec<PhysicsMaterialRef> {
    static FieldError Read(const Json& j, PhysicsMaterialRef& out, LoadContext&);
};

class Collider : public Component {
  public:
    bool IsTrigger = false;
    PhysicsMaterialRef Material;
    Vec2 Offset;

    void SetTrigger(bool trigger);
    void SetMaterial(const PhysicsMaterialRef& material);
    void SetOffset(Vec2 offset);
    // The body this collider moves with: on its entity or the nearest ancestor; null if static.
    Rigidbody2D* AttachedBody() const;

    // The shape in the entity's own frame (offset included, before the entity's scale).
    virtual ColliderShape Shape() const = 0;

  protected:
    template <class T>
    static void DescribeCommon(ClassTable<T>& t) {
        // The fields belong to Collider: name the type so they convert to members of T.
        t.template Field<bool>("IsTrigger", &T::IsTrigger)
            .template Field<PhysicsMaterialRef>("Material", &T::Material)
            .template Field<Vec2>("Offset", &T::Offset);
    }
    void OnEnable() override;
    void OnDisable() override;
    // Re-creates the shape after a change of its settings.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    uint64_t colliderHandle_ = 0;  // the physics world's id, 0 while none
    uint64_t bodyHandle_ = 0;      // the body it was last put on, 0 while bodiless
    uint64_t serial_ = 0;          // creation order of its physics collider (pointer picking)
    ColliderPlacement placed_;     // as last given to the physics world
};

class BoxCollider2D final : public Collider {
  public:
    Vec2 Size{1, 1};
    // One of a row of boxes laid end to end: its surface runs on smoothly into the next one's.
    bool SmoothJoins = false;
    static void Describe(ClassTable<BoxCollider2D>& t);
    void SetSize(Vec2 size);
    ColliderShape Shape() const override;
};

class CircleCollider2D : public Collider {
  public:
    float Radius = 0.5f;
    static void Describe(ClassTable<CircleCollider2D>& t);
    void SetRadius(float radius);
    ColliderShape Shape() const override;
};

class EdgeCollider2D : public Collider {
  public:
    std::vector<Vec2> Points{{-0.5f, 0}, {0.5f, 0}};  // a chain of segments
    static void Describe(ClassTable<EdgeCollider2D>& t);
    // Whether the segment from a to b is one the physics keeps (finite, in range, not too short
    // for the solver); a rejected one makes no edge.
    static bool MakesEdge(Vec2 a, Vec2 b);
    void SetPoints(std::vector<Vec2> points);
    ColliderShape Shape() const override;
};

class PolygonCollider2D : public Collider {
  public:
    std::vector<Vec2> Points;  // convex, at most 8 points
    static void Describe(ClassTable<PolygonCollider2D>& t);
    void SetPoints(std::vector<Vec2> points);
    ColliderShape Shape() const override;
};

}  // namespace brasvel
