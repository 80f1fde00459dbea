#include "platform/render/PolylineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/Entity.h"

namespace brasvel {

namespace {

bool SameGradient(const Gradient& a, const Gradient& b) {
    if (a.Mode() != b.Mode() || a.ColorKeys().size() != b.ColorKeys().size() ||
        a.AlphaKeys().size() != b.AlphaKeys().size())
        return false;
    for (size_t i = 0; i < a.ColorKeys().size(); ++i)
        if (a.ColorKeys()[i].time != b.ColorKeys()[i].time ||
            a.ColorKeys()[i].color != b.ColorKeys()[i].color)
            return false;
    for (size_t i = 0; i < a.AlphaKeys().size(); ++i)
        if (a.AlphaKeys()[i].time != b.AlphaKeys()[i].time ||
            a.AlphaKeys()[i].alpha != b.AlphaKeys()[i].alpha)
            return false;
    return true;
}

}  // namespace

void PolylineRenderer::SetPositionCount(int n) {
    Points.resize(n < 0 ? 0 : static_cast<size_t>(n));
    ++version_;
}

void PolylineRenderer::SetPosition(int i, Vec3 p) {
    if (i < 0 || i >= PositionCount()) return;
    Points[static_cast<size_t>(i)] = p;
    ++version_;
}

void PolylineRenderer::SetPositions(std::span<const Vec3> points) {
    Points.assign(points.begin(), points.end());
    ++version_;
}

void PolylineRenderer::Simplify(float tolerance) {
    scratch_.clear();
    for (const Vec3& p : Points) scratch_.push_back(p.XY());
    const std::vector<size_t> kept = SimplifyPolylineIndices(scratch_, tolerance);
    std::vector<Vec3> out;
    out.reserve(kept.size());
    for (size_t i : kept) out.push_back(Points[i]);
    Points = std::move(out);
    ++version_;
}

PolylineStyle PolylineRenderer::CurrentStyle() const {
    PolylineStyle style;
    style.startWidth = StartWidth;
    style.endWidth = EndWidth;
    style.colors = Colors;
    style.capVertices = CapVertices;
    style.loop = Loop;
    return style;
}

void PolylineRenderer::RebuildIfChanged(float tolerance) {
    // Compared field by field, so an unchanged line costs no copies.
    const PolylineStyle& b = builtStyle_;
    if (built_ && builtVersion_ == version_ && builtCount_ == Points.size() &&
        builtTolerance_ == tolerance && b.startWidth == StartWidth && b.endWidth == EndWidth &&
        b.capVertices == CapVertices && b.loop == Loop && SameGradient(b.colors, Colors))
        return;
    PolylineStyle style = CurrentStyle();
    scratch_.clear();
    scratch_.reserve(Points.size());
    for (const Vec3& p : Points) scratch_.push_back(p.XY());
    if (tolerance > 0 && !Loop && scratch_.size() > 2) {
        // A finger's line has a point every pixel or two; the points that bend it by less than
        // a fraction of a pixel only cost vertices (drawn twice with an emission pass).
        const std::vector<size_t> kept = SimplifyPolylineIndices(scratch_, tolerance);
        for (size_t i = 0; i < kept.size(); ++i) scratch_[i] = scratch_[kept[i]];
        scratch_.resize(kept.size());
    }
    BuildPolylineMesh(scratch_, style, mesh_);
    builtTolerance_ = tolerance;
    builtStyle_ = std::move(style);
    builtVersion_ = version_;
    builtCount_ = Points.size();
    built_ = true;
    ++builds_;
}

void PolylineRenderer::Draw(DrawList& out, Renderer* renderer) {
    Affine2D toWorld;
    float unitsPerWorldUnit = 1;
    if (!UseWorldSpace) {
        const Entity& e = GetEntity();
        const Vec3 scale = e.LossyScale();
        toWorld = Affine2D::TRS(e.Position().XY(), e.Rotation().z, {scale.x, scale.y});
        const float largest = std::max(std::fabs(scale.x), std::fabs(scale.y));
        unitsPerWorldUnit = largest > 0 ? 1 / largest : 0;
    }
    // A quarter pixel at the zoom of the frame being drawn: no visible change.
    const float pixelsPerUnit = renderer ? renderer->WorldPixelsPerUnit() : 0;
    const float tolerance = pixelsPerUnit > 0 && std::isfinite(unitsPerWorldUnit)
                                ? kSimplifyPixels / pixelsPerUnit * unitsPerWorldUnit
                                : 0;
    RebuildIfChanged(std::isfinite(tolerance) ? tolerance : 0);
    if (mesh_.Empty()) return;
    out.AddMesh(DrawState::FromMaterial(Mat, CachedTexture(Texture, renderer), SortingOrder), mesh_,
                toWorld);
}

}  // namespace brasvel
