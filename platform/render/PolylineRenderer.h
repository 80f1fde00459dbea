// Draws a polyline through points in the entity's local space (or world space), with a start
// and end width, a colour gradient along its length, round caps, an optional loop, and
// Ramer-Douglas-Peucker simplification.
#pragma once

#include <vector>

#include "platform/ClassTable.h"
#include "platform/Component.h"
#include "platform/Refs.h"
#include "platform/render/Gradient.h"
#include "platform/render/MaterialCodec.h"

namespace brasvel {

class PolylineRenderer : public Component {
public:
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
        t.Field("Points", &PolylineRenderer::Points)
            .Field("StartWidth", &PolylineRenderer::StartWidth)
            .Field("EndWidth", &PolylineRenderer::EndWidth)
            .Field("CapVertices", &PolylineRenderer::CapVertices)
            .Field("Loop", &PolylineRenderer::Loop)
            .Field("UseWorldSpace", &PolylineRenderer::UseWorldSpace)
            .Field("SortingOrder", &PolylineRenderer::SortingOrder)
            .Field("Texture", &PolylineRenderer::Texture)
            .Field("Material", &PolylineRenderer::Mat);
    }

    int PositionCount() const { return static_cast<int>(Points.size()); }
    void SetPositionCount(int n) { Points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < PositionCount()) Points[static_cast<size_t>(i)] = p;
    }
    Vec3 GetPosition(int i) const { return Points.at(static_cast<size_t>(i)); }
    void SetColors(Color start, Color end) { Colors = Gradient::TwoColor(start, end); }
    // Drops points closer than `tolerance` to the simplified line.
    void Simplify(float tolerance);
};

}  // namespace brasvel
