// Draws a polyline through points in the entity's local space (or world space), with a start
// and end width, a colour gradient along its length, round caps, an optional loop, and
// Ramer-Douglas-Peucker simplification. The mesh is kept between frames and rebuilt only
// when the points or the line settings change, so a long unchanged line costs a copy a frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/GradientCodec.h"
#include "platform/render/MaterialCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/PolylineMesh.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class PolylineRenderer final : public WorldRenderer {
  public:
    // Written through the setters below; code that edits the vector itself calls MarkDirty.
    std::vector<Vec3> Points;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Gradient Colors;  // replaces the start and end colour once set
    int CapVertices = 0;
    bool Loop = false;
    bool UseWorldSpace = false;
    int SortingOrder = 0;
    AssetPath Texture;  // empty: plain colour
    Material Mat;

    static void Describe(ClassTable<PolylineRenderer>& t) {
        t.Field<&PolylineRenderer::Points>()
            .Field<&PolylineRenderer::StartWidth>()
            .Field<&PolylineRenderer::EndWidth>()
            .Field<&PolylineRenderer::Colors>()
            .Field<&PolylineRenderer::CapVertices>()
            .Field<&PolylineRenderer::Loop>()
            .Field<&PolylineRenderer::UseWorldSpace>()
            .Field<&PolylineRenderer::SortingOrder>()
            .Field<&PolylineRenderer::Texture>()
            .Field("Material", &PolylineRenderer::Mat);
    }

    int PositionCount() const { return static_cast<int>(Points.size()); }
    void SetPositionCount(int n);
    void SetPosition(int i, Vec3 p);
    void SetPositions(std::span<const Vec3> points);
    Vec3 GetPosition(int i) const { return Points.at(static_cast<size_t>(i)); }
    void SetColors(Color start, Color end) { Colors = Gradient::TwoColor(start, end); }
    // Drops points closer than `tolerance` to the simplified line (first and last kept).
    void Simplify(float tolerance);
    // The points were changed in place: rebuild the mesh before the next draw.
    void MarkDirty() { ++version_; }

    void Draw(DrawList& out, Renderer* renderer) override;

    // The line's triangles in its own space (local or world), as of the last draw.
    const Mesh& CurrentMesh() const { return mesh_; }
    // How many times the mesh was built (a rebuild costs O(points); drawing does not).
    uint64_t MeshBuilds() const { return builds_; }

  private:
    static constexpr float kSimplifyPixels = 0.25f;
    PolylineStyle CurrentStyle() const;
    // `tolerance`: points closer than this to the simplified line are left out of the mesh
    // (its own units; 0 keeps every point).
    void RebuildIfChanged(float tolerance);

    Mesh mesh_;
    PolylineStyle builtStyle_;
    std::vector<Vec2> scratch_;
    uint64_t version_ = 0, builtVersion_ = 0;
    size_t builtCount_ = 0;
    float builtTolerance_ = 0;
    bool built_ = false;
    uint64_t builds_ = 0;
};

}  // namespace brasvel
