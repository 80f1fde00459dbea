// Checks every number before it reaches Box2D. Debian's Box2D is built with its asserts on, so
// a zero-area box, collinear polygon points or a non-finite position abort the whole process.
// Pure functions: each takes plain values and says whether they are fine, were clamped into
// range (with the clamped value) or must be rejected, with a short reason for the log.
#pragma once

#include <cmath>
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace brasvel {

struct GuardResult {
    ShapeStatus status = ShapeStatus::Ok;
    std::string problem;  // empty when Ok
    bool Rejected() const { return status == ShapeStatus::Rejected; }
};

template <class T>
struct Guarded : GuardResult {
    T value{};
};

class ShapeGuard {
  public:
    // Box2D's length tolerance (b2_linearSlop); smaller features are noise to the solver.
    static constexpr float kLinearSlop = 0.005f;
    static constexpr float kMinHalfExtent = 0.5f * kLinearSlop;
    static constexpr float kMinRadius = kLinearSlop;
    // Polygon points closer than this are welded into one, as b2PolygonShape::Set does.
    static constexpr float kWeldDistance = 0.5f * kLinearSlop;
    static constexpr float kMinPolygonArea = kLinearSlop * kLinearSlop;
    static constexpr int kMaxPolygonPoints = 8;  // b2_maxPolygonVertices
    // Float positions this far out have no precision left for collision.
    static constexpr float kMaxCoordinate = 1e6f;

    // The checks a collider passes every time it is made (a drawn piece each frame) are decided
    // inline when all is well; only a value that needs a word goes out of line for it.

    // A finite point within the usable range.
    static GuardResult Point(Vec2 p) { return InRange(p) ? GuardResult{} : PointProblem(p); }
    // Finite position, angle and scale within range (a zero scale is left to the shape checks).
    static GuardResult CheckPlacement(const ColliderPlacement& placement) {
        return InRange(placement.position) && std::isfinite(placement.angle) &&
                       InRange(placement.scale)
                   ? GuardResult{}
                   : PlacementProblem(placement);
    }
    // Half extents of a box as Box2D will get them: negative sizes are taken as positive and
    // tiny or zero ones grow to kMinHalfExtent.
    static Guarded<Vec2> BoxHalfExtents(Vec2 half) {
        if (half.x >= kMinHalfExtent && half.y >= kMinHalfExtent && half.x <= kMaxCoordinate &&
            half.y <= kMaxCoordinate)
            return {{}, half};
        return BoxHalfExtentsClamped(half);
    }
    // Circle radius: negative taken as positive, below kMinRadius raised to it.
    static Guarded<float> Radius(float radius);
    // A segment must be at least kLinearSlop long.
    static GuardResult Segment(Vec2 a, Vec2 b);
    // Box2D's own rules for b2PolygonShape::Set (3 to 8 points; after welding close points and
    // taking the convex hull at least 3 remain; edges not zero; area not zero), checked on the
    // same float arithmetic. The value is the number of hull points.
    static Guarded<int> Polygon(std::span<const Vec2> points);
    // Friction and bounciness must be finite and not negative.
    static Guarded<PhysicsMaterial> Material(PhysicsMaterial material) {
        if (Usable(material.friction) && Usable(material.bounciness)) return {{}, material};
        return MaterialClamped(material);
    }
    // Density must be finite and not negative.
    static Guarded<float> Density(float density) {
        if (Usable(density)) return {{}, density};
        return DensityClamped(density);
    }
    // A finite value within +-limit.
    static GuardResult Finite(float value, float limit = kMaxCoordinate);

  private:
    // Both coordinates within +-kMaxCoordinate, which no NaN or infinity is.
    static bool InRange(Vec2 v) {
        return std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate;
    }
    static bool Usable(float v) { return std::isfinite(v) && v >= 0; }
    static GuardResult PointProblem(Vec2 p);
    static GuardResult PlacementProblem(const ColliderPlacement& placement);
    static Guarded<Vec2> BoxHalfExtentsClamped(Vec2 half);
    static Guarded<PhysicsMaterial> MaterialClamped(PhysicsMaterial material);
    static Guarded<float> DensityClamped(float density);
};

}  // namespace brasvel
