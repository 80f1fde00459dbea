// Signed distances of the generator's primitives; the polygon distance follows the
// usual edge-walk with a crossing count for the sign.
#include "tools/make_assets/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brasvel {

namespace {

// Projects p onto the line through a and b and clamps the result to 0..1, so a point beyond an end
// measures to that end. If a and b coincide, h stays 0, which avoids a division by zero and gives
// the distance to a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.dot(ba);
    const float h = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

Bounds pointsBounds(const std::vector<Vec2>& pts, float grow) {
    // Starts inside out so that the first point replaces all four values. An empty list leaves min
    // above max.
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec2& p : pts) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    b.minX -= grow, b.minY -= grow, b.maxX += grow, b.maxY += grow;
    return b;
}

}  // namespace

Shape& Shape::circle(Vec2 centre, float radius) {
    adds_.push_back({Kind::Circle, {centre}, radius, false});
    return *this;
}

Shape& Shape::ellipse(Vec2 centre, float rx, float ry, int steps) {
    std::vector<Vec2> pts;
    // Stops short of the full turn, because the polygon joins its last point back to the first.
    for (int i = 0; i < steps; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * i / steps;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Shape& Shape::polygon(std::vector<Vec2> points) {
    adds_.push_back({Kind::Polygon, std::move(points), 0, true});
    return *this;
}

Shape& Shape::polyline(std::vector<Vec2> points, float halfWidth, bool closed) {
    adds_.push_back({Kind::Chain, std::move(points), halfWidth, closed});
    return *this;
}

Shape& Shape::segment(Vec2 a, Vec2 b, float halfWidth) {
    return polyline({a, b}, halfWidth);
}

Shape& Shape::arc(Vec2 centre, float radius, float a0, float a1, float halfWidth, int steps) {
    std::vector<Vec2> pts;
    // The end is inclusive so both a0 and a1 get a point: 32 steps make 33 points. steps must not
    // be zero.
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * i / steps;
        pts.push_back(centre + Vec2::polar(radius, a));
    }
    return polyline(std::move(pts), halfWidth);
}

Shape& Shape::roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    adds_.push_back({Kind::RoundBox, {centre, halfSize}, cornerRadius, false});
    return *this;
}

Shape& Shape::star(Vec2 centre, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> pts;
    // Outer and inner corners alternate, so 5 points give 10 corners, 36 degrees apart. Taking off
    // a quarter turn puts the first tip straight up when y runs down.
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            rotation - std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / points;
        pts.push_back(centre + Vec2::polar(i % 2 == 0 ? outer : inner, a));
    }
    return polygon(std::move(pts));
}

Shape& Shape::add(const Shape& other) {
    // The other shape's offset is not carried over: merge plain shapes only.
    adds_.insert(adds_.end(), other.adds_.begin(), other.adds_.end());
    // distance() applies cuts after all additions, so holes brought in from other also cut what
    // this shape already had.
    subs_.insert(subs_.end(), other.subs_.begin(), other.subs_.end());
    return *this;
}

// Takes only the added primitives of other; its own cuts and offset play no part.
Shape& Shape::subtract(const Shape& other) {
    subs_.insert(subs_.end(), other.adds_.begin(), other.adds_.end());
    return *this;
}

Shape& Shape::offset(float distance) {
    offset_ += distance;
    return *this;
}

Shape Shape::transformed(Vec2 centre, float scale, float rotation) const {
    Shape out;
    out.offset_ = offset_ * scale;
    auto mapAll = [&](const std::vector<Prim>& from, std::vector<Prim>& to) {
        for (Prim prim : from) {
            if (prim.kind == Kind::RoundBox) {
                // Boxes stay axis-aligned: only their centre turns with the shape.
                prim.points[0] = centre + prim.points[0].rotated(rotation) * scale;
                // A half size is a length, not a position, so it scales but must not be moved or
                // turned.
                prim.points[1] = prim.points[1] * scale;
            } else {
                for (Vec2& p : prim.points) p = centre + p.rotated(rotation) * scale;
            }
            prim.radius *= scale;
            to.push_back(std::move(prim));
        }
    };
    mapAll(adds_, out.adds_);
    mapAll(subs_, out.subs_);
    return out;
}

float Shape::primDistance(const Prim& prim, Vec2 p) {
    switch (prim.kind) {
        case Kind::Circle:
            return (p - prim.points[0]).length() - prim.radius;
        case Kind::RoundBox: {
            const Vec2 q = p - prim.points[0];
            // The corner radius cannot exceed the shorter half side. With half size 10 by 4 and
            // radius 6, r becomes 4; a point 10 to the right of the centre then has dx = 4 and dy
            // = 0, giving 4 - 4 = 0, exactly on the edge.
            const float r = std::min(prim.radius, std::min(prim.points[1].x, prim.points[1].y));
            const float dx = std::fabs(q.x) - prim.points[1].x + r;
            const float dy = std::fabs(q.y) - prim.points[1].y + r;
            const Vec2 outside{std::max(dx, 0.0f), std::max(dy, 0.0f)};
            return outside.length() + std::min(std::max(dx, dy), 0.0f) - r;
        }
        case Kind::Chain: {
            const auto& v = prim.points;
            float d = std::numeric_limits<float>::max();
            // A single point has no segment to measure, so it is handled here and becomes a round
            // dot.
            if (v.size() == 1) d = (p - v[0]).length();
            for (std::size_t i = 0; i + 1 < v.size(); ++i) {
                d = std::min(d, segmentDistance(p, v[i], v[i + 1]));
            }
            // With only two points the closing segment would repeat the one already measured.
            if (prim.closed && v.size() > 2) d = std::min(d, segmentDistance(p, v.back(), v[0]));
            return d - prim.radius;
        }
        case Kind::Polygon: {
            const auto& v = prim.points;
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                d = std::min(d, segmentDistance(p, v[j], v[i]));
                // Counts edges crossed by a ray running right from p; an odd count means inside.
                // Testing y > p.y on both ends counts a corner shared by two edges once when the
                // outline passes through it. It also rules out level edges, so the division below
                // never has a zero divisor.
                const bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
                if (crosses &&
                    p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                    inside = !inside;
                }
            }
            return inside ? -d : d;
        }
    }
    return std::numeric_limits<float>::max();
}

Bounds Shape::primBounds(const Prim& prim) {
    switch (prim.kind) {
        case Kind::Circle:
            return pointsBounds({prim.points[0]}, prim.radius);
        case Kind::RoundBox:
            return pointsBounds({prim.points[0] - prim.points[1], prim.points[0] + prim.points[1]},
                                0);
        case Kind::Chain:
            return pointsBounds(prim.points, prim.radius);
        case Kind::Polygon:
            return pointsBounds(prim.points, 0);
    }
    return {};
}

float Shape::distance(Vec2 p) const {
    float d = std::numeric_limits<float>::max();
    for (const Prim& prim : adds_) d = std::min(d, primDistance(prim, p));
    // A cut keeps the larger of the shape's distance and the negated hole distance. The offset
    // comes last and so acts on the finished outline: growing by 1 also narrows a hole of radius 4
    // to radius 3.
    for (const Prim& prim : subs_) d = std::max(d, -primDistance(prim, p));
    return d - offset_;
}

Bounds Shape::bounds() const {
    Bounds all{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Cuts are left out because they can only remove area, so the box may be larger than the
    // visible shape. With nothing added, min stays above max; check empty() first.
    for (const Prim& prim : adds_) {
        const Bounds b = primBounds(prim);
        all.minX = std::min(all.minX, b.minX);
        all.minY = std::min(all.minY, b.minY);
        all.maxX = std::max(all.maxX, b.maxX);
        all.maxY = std::max(all.maxY, b.maxY);
    }
    // A negative offset does not tighten the box, which still encloses the shape.
    const float grow = std::max(offset_, 0.0f);
    all.minX -= grow, all.minY -= grow, all.maxX += grow, all.maxY += grow;
    return all;
}

}  // namespace brasvel
