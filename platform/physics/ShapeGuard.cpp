#include "platform/physics/ShapeGuard.h"

#include <cmath>
#include <sstream>

namespace brasvel {

namespace {

GuardResult Reject(std::string problem) {
    return {ShapeStatus::Rejected, std::move(problem)};
}

std::string Text(Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

// The clamp helpers keep the first problem and escalate the status, never lower it.
void Note(GuardResult& r, ShapeStatus status, const std::string& problem) {
    if (status > r.status) r.status = status;
    if (r.problem.empty()) {
        r.problem = problem;
    } else {
        r.problem += "; " + problem;
    }
}

}  // namespace

GuardResult ShapeGuard::Finite(float value, float limit) {
    if (!std::isfinite(value)) return Reject("value is not finite");
    if (std::fabs(value) > limit) return Reject("value out of range");
    return {};
}

GuardResult ShapeGuard::PointProblem(Vec2 p) {
    if (!IsFinite(p)) return Reject("point " + Text(p) + " is not finite");
    if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate)
        return Reject("point " + Text(p) + " out of range");
    return {};
}

GuardResult ShapeGuard::PlacementProblem(const ColliderPlacement& placement) {
    if (GuardResult r = Point(placement.position); r.Rejected()) return r;
    if (!std::isfinite(placement.angle)) return Reject("angle is not finite");
    if (!IsFinite(placement.scale)) return Reject("scale is not finite");
    if (std::fabs(placement.scale.x) > kMaxCoordinate ||
        std::fabs(placement.scale.y) > kMaxCoordinate)
        return Reject("scale out of range");
    return {};
}

Guarded<Vec2> ShapeGuard::BoxHalfExtentsClamped(Vec2 half) {
    Guarded<Vec2> r;
    if (!IsFinite(half)) {
        static_cast<GuardResult&>(r) = Reject("box size is not finite");
        return r;
    }
    if (half.x < 0 || half.y < 0) {
        Note(r, ShapeStatus::Clamped, "negative box size taken as positive");
        half = {std::fabs(half.x), std::fabs(half.y)};
    }
    if (half.x > kMaxCoordinate || half.y > kMaxCoordinate) {
        static_cast<GuardResult&>(r) = Reject("box size out of range");
        return r;
    }
    if (half.x < kMinHalfExtent || half.y < kMinHalfExtent) {
        Note(r, ShapeStatus::Clamped, "box size " + Text(half * 2) + " raised to the minimum");
        half = {std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent)};
    }
    r.value = half;
    return r;
}

Guarded<float> ShapeGuard::Radius(float radius) {
    Guarded<float> r;
    if (!std::isfinite(radius)) {
        static_cast<GuardResult&>(r) = Reject("radius is not finite");
        return r;
    }
    if (radius < 0) {
        Note(r, ShapeStatus::Clamped, "negative radius taken as positive");
        radius = -radius;
    }
    if (radius > kMaxCoordinate) {
        static_cast<GuardResult&>(r) = Reject("radius out of range");
        return r;
    }
    if (radius < kMinRadius) {
        Note(r, ShapeStatus::Clamped, "radius raised to the minimum");
        radius = kMinRadius;
    }
    r.value = radius;
    return r;
}

GuardResult ShapeGuard::Segment(Vec2 a, Vec2 b) {
    if (GuardResult r = Point(a); r.Rejected()) return r;
    if (GuardResult r = Point(b); r.Rejected()) return r;
    if (Distance(a, b) < kLinearSlop) return Reject("edge shorter than the minimum");
    return {};
}

Guarded<int> ShapeGuard::Polygon(std::span<const Vec2> points) {
    Guarded<int> r;
    auto reject = [&r](std::string problem) {
        static_cast<GuardResult&>(r) = Reject(std::move(problem));
        return r;
    };
    const int count = static_cast<int>(points.size());
    if (count < 3) return reject("polygon needs at least 3 points");
    if (count > kMaxPolygonPoints) return reject("polygon has more than 8 points");
    for (Vec2 p : points)
        if (GuardResult g = Point(p); g.Rejected()) return reject(g.problem);

    // Weld points closer than the tolerance, exactly as Box2D does.
    Vec2 ps[kMaxPolygonPoints];
    int n = 0;
    for (Vec2 v : points) {
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            Vec2 d = v - ps[j];
            if (d.x * d.x + d.y * d.y < kWeldDistance * kWeldDistance) {
                unique = false;
                break;
            }
        }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return reject("polygon points too close together");

    // Gift wrapping from the rightmost point, with Box2D's tie and collinearity rules. Bounded
    // by n rounds: Box2D asserts where this loop would not close.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > x0 || (ps[i].x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = ps[i].x;
        }
    }
    int hull[kMaxPolygonPoints];
    int m = 0;
    int ih = i0;
    for (;;) {
        if (m >= n) return reject("polygon hull does not close");
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            Vec2 rr = ps[ie] - ps[hull[m]];
            Vec2 v = ps[j] - ps[hull[m]];
            float c = Cross(rr, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && Dot(v, v) > Dot(rr, rr)) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return reject("polygon points are collinear");

    // Edge lengths and area, as Box2D computes them for normals and the centroid.
    constexpr float kEpsilon = 1.1920929e-07f;  // FLT_EPSILON, Box2D's b2_epsilon
    float area = 0;
    Vec2 s = ps[hull[0]];
    for (int i = 0; i < m; ++i) {
        Vec2 e = ps[hull[(i + 1) % m]] - ps[hull[i]];
        if (Dot(e, e) <= kEpsilon * kEpsilon) return reject("polygon has a zero-length edge");
        Vec2 e1 = ps[hull[i]] - s;
        Vec2 e2 = ps[hull[(i + 1) % m]] - s;
        area += 0.5f * Cross(e1, e2);
    }
    if (!(area > kMinPolygonArea)) return reject("polygon area too small");
    r.value = m;
    return r;
}

Guarded<PhysicsMaterial> ShapeGuard::MaterialClamped(PhysicsMaterial material) {
    Guarded<PhysicsMaterial> r;
    PhysicsMaterial defaults;
    if (!std::isfinite(material.friction) || material.friction < 0) {
        Note(r, ShapeStatus::Clamped, "friction invalid, default used");
        material.friction = defaults.friction;
    }
    if (!std::isfinite(material.bounciness) || material.bounciness < 0) {
        Note(r, ShapeStatus::Clamped, "bounciness invalid, default used");
        material.bounciness = defaults.bounciness;
    }
    r.value = material;
    return r;
}

Guarded<float> ShapeGuard::DensityClamped(float density) {
    Guarded<float> r;
    r.value = density;
    if (!std::isfinite(density) || density < 0) {
        Note(r, ShapeStatus::Clamped, "density invalid, 1 used");
        r.value = 1;
    }
    return r;
}

}  // namespace brasvel
