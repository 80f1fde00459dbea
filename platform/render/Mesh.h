// Vertex and triangle-list mesh shared by the drawing helpers and the renderer.
// Positions are in whatever space the producer states (local or world); texture
// coordinates run 0..1 with v pointing up (v = 0 is the bottom edge of the texture).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace brasvel {

struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

// A texture rectangle in 0..1 coordinates with v up: (left, bottom) to (right, top).
struct UvRect {
    float left = 0, bottom = 0, right = 1, top = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

}  // namespace brasvel
