#include "platform/physics/SmoothJoins.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace brasvel {

namespace {

// How far a corner may sit from the next box and still count as where that box goes on
// (beside both boxes' own skins): covers the gap a bend of some 20 degrees opens at the joint.
constexpr float kJoinTolerance = 0.01f;
constexpr float kFaceCosine = 0.9999f;

bool IsFaceNormal(const b2PolygonShape& polygon, const b2Vec2& localNormal) {
    for (int32 i = 0; i < polygon.m_count; ++i)
        if (b2Dot(polygon.m_normals[i], localNormal) > kFaceCosine) return true;
    return false;
}

// Looks for another smooth box at the corner whose face the circle lies on.
class ContinuingBox : public b2QueryCallback {
  public:
    ContinuingBox(const b2Fixture& self, b2Vec2 corner, const b2CircleShape& circle,
                  const b2Transform& circleXf, const SmoothJoins::IsSmooth& smooth)
        : self_(self), circle_(circle), circleXf_(circleXf), smooth_(smooth) {
        probe_.m_radius = kJoinTolerance;
        probe_.m_p = corner;
    }
    bool ReportFixture(b2Fixture* other) override {
        if (other == &self_ || other->GetType() != b2Shape::e_polygon || !smooth_(*other))
            return true;
        const auto& polygon = *static_cast<const b2PolygonShape*>(other->GetShape());
        const b2Transform& xf = other->GetBody()->GetTransform();
        if (!b2TestOverlap(&probe_, 0, &polygon, 0, b2Transform(b2Vec2_zero, b2Rot(0)), xf))
            return true;
        b2Manifold m;
        b2CollidePolygonAndCircle(&m, &polygon, xf, &circle_, circleXf_);
        if (m.pointCount > 0 && IsFaceNormal(polygon, m.localNormal)) {
            found = true;
            return false;
        }
        return true;
    }
    bool found = false;

  private:
    const b2Fixture& self_;
    const b2CircleShape& circle_;
    const b2Transform& circleXf_;
    const SmoothJoins::IsSmooth& smooth_;
    b2CircleShape probe_;
};

}  // namespace

bool SmoothJoins::IsGhostCorner(const b2World& world, b2Contact& contact, const IsSmooth& smooth) {
    // Box2D makes polygon-circle contacts with the polygon as fixture A.
    const b2Fixture& box = *contact.GetFixtureA();
    const b2Fixture& ball = *contact.GetFixtureB();
    if (box.GetType() != b2Shape::e_polygon || ball.GetType() != b2Shape::e_circle) return false;
    const b2Manifold& m = *contact.GetManifold();
    if (m.pointCount == 0 || m.type != b2Manifold::e_faceA) return false;
    const auto& polygon = *static_cast<const b2PolygonShape*>(box.GetShape());
    // A face contact is never a ghost; a corner contact names its corner as the local point.
    if (IsFaceNormal(polygon, m.localNormal) || !smooth(box)) return false;
    const b2Vec2 corner = b2Mul(box.GetBody()->GetTransform(), m.localPoint);
    const auto& circle = *static_cast<const b2CircleShape*>(ball.GetShape());
    const b2Transform& circleXf = ball.GetBody()->GetTransform();
    ContinuingBox query(box, corner, circle, circleXf, smooth);
    b2AABB area;
    const b2Vec2 reach(2 * kJoinTolerance, 2 * kJoinTolerance);
    area.lowerBound = corner - reach;
    area.upperBound = corner + reach;
    world.QueryAABB(&query, area);
    return query.found;
}

}  // namespace brasvel
