// A motion trail: the positions an object passed through, each aged by time and dropped
// after `time` seconds, drawn like a polyline whose width and colour run from the head
// (age 0: start values) to the oldest point (age = lifetime: end values). World space.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Mesh.h"

namespace brasvel {

struct TrailSettings {
    float time = 5;                  // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between recorded points
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = colors::White;
    Color endColor = colors::White;
    int capVertices = 0;
    bool emitting = true;
};

class Trail {
  public:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    Trail() = default;
    explicit Trail(const TrailSettings& settings) : settings_(settings) {}

    TrailSettings& Settings() { return settings_; }
    const TrailSettings& Settings() const { return settings_; }

    // Ages every point by dt, drops expired ones, then records the head when it has moved
    // at least minVertexDistance from the newest point (while emitting).
    void Update(Vec2 head, float dt);
    void Clear();

    // Oldest first; the head itself is not stored until it is recorded.
    const std::vector<Point>& Points() const { return points_; }
    Vec2 Head() const { return head_; }

    void BuildMesh(Mesh& out) const;

  private:
    TrailSettings settings_;
    std::vector<Point> points_;
    Vec2 head_;
    bool hasHead_ = false;
};

}  // namespace brasvel
