#include "platform/render/Trail.h"

#include <algorithm>

#include "platform/render/PolylineMesh.h"

namespace brasvel {

void Trail::Update(Vec2 head, float dt) {
    if (dt > 0) {
        for (Point& p : points_) p.age += dt;
        const float life = settings_.time;
        // Points are stored oldest first, so the expired ones form a prefix.
        auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                       [life](const Point& p) { return p.age < life; });
        points_.erase(points_.begin(), firstAlive);
    }
    head_ = head;
    hasHead_ = true;
    if (!settings_.emitting || settings_.time <= 0) return;
    if (points_.empty() || Distance(points_.back().position, head) >= settings_.minVertexDistance)
        points_.push_back({head, 0});
}

void Trail::Clear() {
    points_.clear();
    hasHead_ = false;
}

void Trail::BuildMesh(Mesh& out) const {
    out.Clear();
    if (points_.empty() || settings_.time <= 0) return;
    // Head first, so the line parameter is the age over the lifetime.
    std::vector<Vec2> pts;
    std::vector<float> ts;
    pts.reserve(points_.size() + 1);
    ts.reserve(points_.size() + 1);
    if (hasHead_ && settings_.emitting && Distance(head_, points_.back().position) > 1e-6f) {
        pts.push_back(head_);
        ts.push_back(0);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        pts.push_back(it->position);
        ts.push_back(Clamp01(it->age / settings_.time));
    }
    PolylineStyle style;
    style.startWidth = settings_.startWidth;
    style.endWidth = settings_.endWidth;
    style.colors = Gradient::TwoColor(settings_.startColor, settings_.endColor);
    style.capVertices = settings_.capVertices;
    BuildPolylineMesh(pts, style, out, ts);
}

}  // namespace brasvel
