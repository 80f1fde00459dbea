// Pure geometry for line drawing: a polyline's points become a strip of triangles with a
// width and colour that vary along the line, optional round caps and a closed loop; and
// Ramer-Douglas-Peucker simplification. No SDL, so it is tested on its own.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Mesh.h"

namespace brasvel {

struct PolylineStyle {
    float startWidth = 1;
    float endWidth = 1;
    Gradient colors;       // evaluated along the line, 0 at the first point, 1 at the last
    int capVertices = 0;   // > 0: round caps with this many arc vertices at each open end
    bool loop = false;     // join the last point back to the first (no caps then)
    float miterLimit = 4;  // longest corner extension, in half widths
};

// Builds the mesh into `out` (cleared first). Positions stay in the points' own space.
// Each point gives two vertices (left, right of the direction of travel); a loop adds a
// closing pair at the first point; every gradient key that falls between two points adds a
// pair there, so the colour between vertices is the gradient's own; caps add one centre and
// `capVertices` arc vertices per end.
// The parameter along the line is the travelled length over the total, unless `pointT` holds
// one value per point (a trail passes ages). Fewer than two distinct points give no mesh.
void BuildPolylineMesh(std::span<const Vec2> points, const PolylineStyle& style, Mesh& out,
                       std::span<const float> pointT = {});

// Ramer-Douglas-Peucker: keeps the first and last point and every point farther than
// `tolerance` from the simplified line. Returns the kept indices in order.
std::vector<size_t> SimplifyPolylineIndices(std::span<const Vec2> points, float tolerance);
std::vector<Vec2> SimplifyPolyline(std::span<const Vec2> points, float tolerance);

}  // namespace brasvel
