// Turns a collider's shape and placement into the Box2D shapes of its fixtures, expressed in
// the frame of the body that will hold them. Every value passes ShapeGuard first, so what
// comes out can be handed to Box2D without tripping one of its asserts.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeGuard.h"

namespace brasvel {

using Box2DShape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

class FixtureBuilder {
  public:
    // Fills `out` (cleared first) with one shape per fixture. `frame` maps the shape's own
    // coordinates into the body's: the full placement for the shared static body, only the
    // scale for a body that sits at the placement itself. A Rejected result leaves `out` empty.
    static GuardResult Build(const ColliderShape& shape, const ColliderPlacement& frame,
                             std::vector<Box2DShape>& out);
};

}  // namespace brasvel
