// A 2D shape described by a signed distance (negative inside, in pixels), built
// from circles, polygons, thick polylines and rounded boxes, with union and
// subtraction. Distances give the soft edges and glows of the neon look for free.
#pragma once

#include <vector>

#include "tools/make_assets/Vec2.h"

namespace brasvel {

struct Bounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Shape {
  public:
    Shape& circle(Vec2 centre, float radius);
    Shape& ellipse(Vec2 centre, float rx, float ry, int steps = 64);
    // A closed, filled polygon; winding does not matter.
    Shape& polygon(std::vector<Vec2> points);
    // A chain of capsules of the given half width; closed joins the ends.
    Shape& polyline(std::vector<Vec2> points, float halfWidth, bool closed = false);
    Shape& segment(Vec2 a, Vec2 b, float halfWidth);
    // An arc from angle a0 to a1 (radians, y down) as a thick polyline.
    Shape& arc(Vec2 centre, float radius, float a0, float a1, float halfWidth, int steps = 32);
    Shape& roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
    // A star polygon with the given number of points.
    Shape& star(Vec2 centre, int points, float outer, float inner, float rotation = 0.0f);
    Shape& add(const Shape& other);
    // Everything of `other` is cut away from this shape.
    Shape& subtract(const Shape& other);
    // Grows (positive) or shrinks (negative) the shape by a distance.
    Shape& offset(float distance);

    // Maps unit-space geometry into pixels: p -> centre + rotate(p) * scale.
    Shape transformed(Vec2 centre, float scale, float rotation = 0.0f) const;

    float distance(Vec2 p) const;
    Bounds bounds() const;
    bool empty() const { return adds_.empty(); }

  private:
    enum class Kind { Circle, Polygon, Chain, RoundBox };
    struct Prim {
        Kind kind;
        std::vector<Vec2> points;  // circle/box centre in points[0]; box half size in points[1]
        float radius = 0;          // circle radius, chain half width, box corner radius
        bool closed = false;
    };
    static float primDistance(const Prim& prim, Vec2 p);
    static Bounds primBounds(const Prim& prim);

    std::vector<Prim> adds_;
    std::vector<Prim> subs_;
    float offset_ = 0;
};

}  // namespace brasvel
