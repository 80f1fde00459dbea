// The mesh a UI graphic's behaviours fill when the graphic is rebuilt: vertices in the
// element's own space (reference pixels, origin at the element's pivot, y up), triangles of
// three vertex indices, and the texture the triangles sample.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class UiMesh {
  public:
    // Returns the new vertex's index. `uv` runs 0..1 with v up.
    int AddVertex(Vec2 position, Color color, Vec2 uv = {}) {
        mesh_.vertices.push_back({position, color, uv});
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    // Four corners as the triangles 0-1-2 and 2-3-0.
    void AddQuad(const std::array<MeshVertex, 4>& quad) {
        const int first = static_cast<int>(mesh_.vertices.size());
        mesh_.vertices.insert(mesh_.vertices.end(), quad.begin(), quad.end());
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    // Drops vertices and triangles; the texture stays.
    void Clear() { mesh_.Clear(); }

    // An image under assets/; empty: plain white, so vertex colours show as they are.
    void SetTexture(const AssetPath& texture) { texture_ = texture; }
    const AssetPath& Texture() const { return texture_; }

    const Mesh& Data() const { return mesh_; }
    size_t VertexCount() const { return mesh_.vertices.size(); }
    size_t TriangleCount() const { return mesh_.indices.size() / 3; }
    bool Empty() const { return mesh_.Empty(); }

  private:
    Mesh mesh_;
    AssetPath texture_;
};

}  // namespace brasvel
