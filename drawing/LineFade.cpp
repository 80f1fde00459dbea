#include "drawing/LineFade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PolylineRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

// Alpha keys along the copy, and the width (in the gradient's 0..1) of the soft edge of the gap.
constexpr int kAlphaKeys = 32;
constexpr float kSoftEdge = 0.08f;

// The gradient parameter (travelled length over the total, closing segment included for a
// loop, as the mesh measures it) of the point of `points` nearest to `at`.
float NearestAlong(const std::vector<Vec2>& points, bool loop, Vec2 at) {
    const size_t segments = loop ? points.size() : points.size() - 1;
    float total = 0, best = 0, bestDistance = 1e30f;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        const float length = Distance(a, b);
        const Vec2 ab = b - a;
        const float f =
            length > 0 ? std::clamp(((at - a).x * ab.x + (at - a).y * ab.y) / (length * length),
                                    0.0f, 1.0f)
                       : 0.0f;
        const float d = Distance(a + ab * f, at);
        if (d < bestDistance) {
            bestDistance = d;
            best = total + f * length;
        }
        total += length;
    }
    return total > 0 ? best / total : 0.0f;
}

}  // namespace

void LineFade::Leave(World& world, const Entity& line, Vec2 hit) {
    const PolylineRenderer* from = line.Get<PolylineRenderer>();
    if (!from || from->PositionCount() < 2) return;
    EntityRef copy = world.CreateEntity("LineFade");
    copy->SetPosition(line.Position());
    copy->SetRotation(line.Rotation());
    copy->SetLocalScale(line.LossyScale());
    PolylineRenderer& r = copy->Add<PolylineRenderer>();
    r.SetPositions(from->Points);
    r.StartWidth = from->StartWidth;
    r.EndWidth = from->EndWidth;
    r.Colors = from->Colors;
    r.CapVertices = from->CapVertices;
    r.Loop = from->Loop;
    r.UseWorldSpace = from->UseWorldSpace;
    r.SortingOrder = from->SortingOrder;
    r.Texture = from->Texture;
    r.Mat = from->Mat;
    std::vector<Vec2> points;
    for (const Vec3& p : from->Points)
        points.push_back(from->UseWorldSpace ? p.XY() : line.TransformPoint(p.XY()));
    LineFade& fade = copy->Add<LineFade>();
    fade._colors = from->Colors;
    fade._loop = from->Loop;
    fade._hitAt = NearestAlong(points, from->Loop, hit);
}

void LineFade::OnFrame() {
    _elapsed += Time().deltaTime;
    const float k = _elapsed / kSeconds;
    Entity& self = GetEntity();
    PolylineRenderer* r = self.Get<PolylineRenderer>();
    if (k >= 1 || !r) {
        GetWorld().Destroy(self.Ref());
        return;
    }
    // A gap opens at the hit and runs out to both ends in kSeconds; what is left dims as it
    // goes. A loop's segment is drawn there and back, so its hit shows twice.
    const float mirror = 1 - _hitAt;
    const float reach = std::max(_hitAt, 1 - _hitAt) + kSoftEdge;
    const float gap = k * reach;
    std::vector<GradientAlphaKey> alpha;
    alpha.reserve(kAlphaKeys + 1);
    for (int i = 0; i <= kAlphaKeys; ++i) {
        const float t = static_cast<float>(i) / kAlphaKeys;
        float d = std::abs(t - _hitAt);
        if (_loop) d = std::min(d, std::abs(t - mirror));
        const float open = Clamp01((d - gap) / kSoftEdge);
        alpha.push_back({_colors.Evaluate(t).a * open * (1 - 0.6f * k), t});
    }
    r->Colors = Gradient(_colors.ColorKeys(), std::move(alpha), _colors.Mode());
}

}  // namespace brasvel
