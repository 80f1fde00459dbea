#include "platform/physics/FixtureBuilder.h"

#include <cmath>

namespace brasvel {

namespace {

// The frame's linear part (scale, then rotation) and its full map. The rotation's cosine and
// sine are taken once (as Rotate takes them) instead of once per mapped vector.
struct Frame {
    Frame(Vec2 p, Vec2 s, float degrees)
        : position(p),
          scale(s),
          cos(std::cos(degrees * kDegToRad)),
          sin(std::sin(degrees * kDegToRad)) {}
    Vec2 position, scale;
    float cos, sin;
    Vec2 Linear(Vec2 v) const {
        const Vec2 w{v.x * scale.x, v.y * scale.y};
        return {cos * w.x - sin * w.y, sin * w.x + cos * w.y};  // Rotate's arithmetic
    }
    Vec2 Map(Vec2 v) const { return position + Linear(v); }
};

// A box's own axes: unturned (nearly every box) they are exactly what Rotate gives for 0.
Vec2 BoxAxis(Vec2 axis, float degrees) {
    return degrees == 0 ? axis : Rotate(axis, degrees);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

void Merge(GuardResult& into, const GuardResult& part) {
    if (part.status > into.status) into.status = part.status;
    if (!part.problem.empty()) into.problem += (into.problem.empty() ? "" : "; ") + part.problem;
}

GuardResult BuildPolygon(const std::vector<Vec2>& pts, std::vector<Box2DShape>& out) {
    Guarded<int> check = ShapeGuard::Polygon(pts);
    if (check.Rejected()) return check;
    b2Vec2 vs[ShapeGuard::kMaxPolygonPoints];
    for (size_t i = 0; i < pts.size(); ++i) vs[i] = ToB2(pts[i]);
    b2PolygonShape polygon;
    polygon.Set(vs, static_cast<int32>(pts.size()));
    out.emplace_back(polygon);
    return check;
}

GuardResult BuildBox(const BoxShape& box, const Frame& f, std::vector<Box2DShape>& out) {
    GuardResult result;
    Vec2 center = f.Map(box.offset);
    if (GuardResult r = ShapeGuard::Point(center); r.Rejected()) return r;
    if (!std::isfinite(box.angle)) return {ShapeStatus::Rejected, "box angle is not finite"};
    Vec2 half = box.size * 0.5f;
    // The box's own axes after scale and rotation. Perpendicular axes (no shear: uniform
    // scale, or a box not turned against a non-uniform scale) keep it a rectangle.
    Vec2 ux = f.Linear(BoxAxis({1, 0}, box.angle));
    Vec2 uy = f.Linear(BoxAxis({0, 1}, box.angle));
    float lx = ux.Length(), ly = uy.Length();
    if (std::fabs(Dot(ux, uy)) <= 1e-4f * lx * ly || lx == 0 || ly == 0) {
        Guarded<Vec2> ext = ShapeGuard::BoxHalfExtents({half.x * lx, half.y * ly});
        if (ext.Rejected()) return ext;
        Merge(result, ext);
        float angle = 0;
        if (lx > 0) {
            angle = std::atan2(ux.y, ux.x);
        } else if (ly > 0) {
            angle = std::atan2(uy.y, uy.x) - 0.5f * kPi;
        }
        b2PolygonShape polygon;
        polygon.SetAsBox(ext.value.x, ext.value.y, ToB2(center), angle);
        out.emplace_back(polygon);
        return result;
    }
    // Sheared into a parallelogram: build it from its corners.
    Vec2 ax = ux * half.x, ay = uy * half.y;
    std::vector<Vec2> corners{center - ax - ay, center + ax - ay, center + ax + ay,
                              center - ax + ay};
    return BuildPolygon(corners, out);
}

GuardResult BuildCircle(const CircleShape& circle, const Frame& f, std::vector<Box2DShape>& out) {
    GuardResult result;
    Vec2 center = f.Map(circle.offset);
    if (GuardResult r = ShapeGuard::Point(center); r.Rejected()) return r;
    float scale = std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
    Guarded<float> radius = ShapeGuard::Radius(circle.radius * scale);
    if (radius.Rejected()) return radius;
    Merge(result, radius);
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius.value;
    out.emplace_back(shape);
    return result;
}

GuardResult BuildEdge(const EdgeShape& edge, const Frame& f, std::vector<Box2DShape>& out) {
    if (edge.points.size() < 2) return {ShapeStatus::Rejected, "edge needs at least 2 points"};
    std::vector<Vec2> pts;
    pts.reserve(edge.points.size());
    for (Vec2 p : edge.points) {
        Vec2 w = f.Map(edge.offset + p);
        if (GuardResult r = ShapeGuard::Point(w); r.Rejected()) return r;
        pts.push_back(w);
    }
    // Segments too short for Box2D are skipped; the next one starts where the skipped one did,
    // so the line stays connected.
    int skipped = 0;
    Vec2 start = pts[0];
    for (size_t i = 1; i < pts.size(); ++i) {
        if (ShapeGuard::Segment(start, pts[i]).Rejected()) {
            ++skipped;
            continue;
        }
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(start), ToB2(pts[i]));
        out.emplace_back(shape);
        start = pts[i];
    }
    if (out.empty()) return {ShapeStatus::Rejected, "edge shorter than the minimum"};
    if (skipped > 0)
        return {ShapeStatus::Clamped, std::to_string(skipped) + " edge segments too short, merged"};
    return {};
}

}  // namespace

GuardResult FixtureBuilder::Build(const ColliderShape& shape, const ColliderPlacement& frame,
                                  std::vector<Box2DShape>& out) {
    out.clear();
    if (GuardResult r = ShapeGuard::CheckPlacement(frame); r.Rejected()) return r;
    const Frame f{frame.position, frame.scale, frame.angle};
    GuardResult result;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        result = BuildBox(*box, f, out);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        result = BuildCircle(*circle, f, out);
    } else if (const auto* edge = std::get_if<EdgeShape>(&shape)) {
        result = BuildEdge(*edge, f, out);
    } else if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
        if (polygon->points.size() > size_t(ShapeGuard::kMaxPolygonPoints)) {
            result = {ShapeStatus::Rejected, "polygon has more than 8 points"};
        } else {
            std::vector<Vec2> pts;
            for (Vec2 p : polygon->points) pts.push_back(f.Map(polygon->offset + p));
            result = BuildPolygon(pts, out);
        }
    }
    if (result.Rejected()) out.clear();
    return result;
}

}  // namespace brasvel
