#include "platform/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

namespace {

constexpr float kSamePoint = 1e-6f;
// Gradient keys this close to a point's parameter are drawn by that point's vertices.
constexpr float kSameParam = 1e-4f;

Vec2 LeftNormal(Vec2 dir) {
    return {-dir.y, dir.x};
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 <= 0) return Distance(p, a);
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

void AddCap(Mesh& out, Vec2 center, Vec2 fromNormal, float halfWidth, int arcVertices,
            int firstEdge, int lastEdge, Color color, float u) {
    const int centerIndex = static_cast<int>(out.vertices.size());
    out.vertices.push_back({center, color, {u, 0.5f}});
    // Sweep half a turn counter-clockwise from one edge vertex to the other.
    const float start = std::atan2(fromNormal.y, fromNormal.x);
    int prev = firstEdge;
    for (int k = 1; k <= arcVertices; ++k) {
        float a = start + kPi * static_cast<float>(k) / static_cast<float>(arcVertices + 1);
        Vec2 p = center + Vec2{std::cos(a), std::sin(a)} * halfWidth;
        int idx = static_cast<int>(out.vertices.size());
        out.vertices.push_back({p, color, {u, 0.5f + 0.5f * std::sin(a - start)}});
        out.indices.insert(out.indices.end(), {centerIndex, prev, idx});
        prev = idx;
    }
    out.indices.insert(out.indices.end(), {centerIndex, prev, lastEdge});
}

}  // namespace

void BuildPolylineMesh(std::span<const Vec2> input, const PolylineStyle& style, Mesh& out,
                       std::span<const float> pointT) {
    out.Clear();
    const bool haveT = pointT.size() == input.size();

    // Repeated points have no direction: drop them.
    std::vector<Vec2> pts;
    std::vector<float> ts;
    pts.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        if (!IsFinite(input[i])) continue;
        if (!pts.empty() && Distance(pts.back(), input[i]) < kSamePoint) continue;
        pts.push_back(input[i]);
        if (haveT) ts.push_back(pointT[i]);
    }
    const bool loop = style.loop && pts.size() >= 2;
    if (loop && pts.size() > 2 && Distance(pts.back(), pts.front()) < kSamePoint) {
        pts.pop_back();
        if (haveT) ts.pop_back();
    }
    const size_t n = pts.size();
    if (n < 2) return;

    // Segment directions; a loop has a closing segment n-1 -> 0.
    const size_t segCount = loop ? n : n - 1;
    std::vector<Vec2> dirs(segCount);
    std::vector<float> along(n + 1, 0.0f);
    for (size_t i = 0; i < segCount; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        dirs[i] = (b - a).Normalized();
        along[i + 1] = along[i] + Distance(a, b);
    }
    const float total = along[segCount];
    auto paramAt = [&](size_t i) {
        if (haveT) return i < n ? ts[i] : 1.0f;
        return total > 0 ? along[i] / total : 0.0f;
    };

    // Offsets (left side) at every point: mitred between the two adjacent segments.
    std::vector<Vec2> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = paramAt(i);
        const float half = 0.5f * Lerp(style.startWidth, style.endWidth, Clamp01(t));
        const bool hasPrev = loop || i > 0;
        const bool hasNext = loop || i + 1 < n;
        Vec2 nPrev = hasPrev ? LeftNormal(dirs[(i + segCount - 1) % segCount]) : Vec2{};
        Vec2 nNext = hasNext ? LeftNormal(dirs[i % segCount]) : Vec2{};
        if (!hasPrev) nPrev = nNext;
        if (!hasNext) nNext = nPrev;
        Vec2 miter = (nPrev + nNext).Normalized();
        float scale = 1.0f;
        if (miter == Vec2{}) {
            // The line turns straight back: square it off along the incoming segment.
            miter = nPrev;
        } else {
            float cosHalf = Dot(miter, nPrev);
            scale = cosHalf > 1e-4f ? std::min(1.0f / cosHalf, style.miterLimit) : style.miterLimit;
        }
        offsets[i] = miter * (half * scale);
    }

    // A vertex pair at every point, and one more wherever a gradient key falls between two
    // points: the colour is blended linearly between vertices, so a key that no vertex sits on
    // would be lost (a straight two-point line with a gradient opaque only in its middle would
    // draw fully transparent).
    const std::vector<float> keyTimes = style.colors.KeyTimes();
    const size_t pairs = loop ? n + 1 : n;
    out.vertices.reserve(2 * (pairs + keyTimes.size() * segCount) +
                         (loop ? 0 : 2 * (style.capVertices + 1)));
    auto addPair = [&](Vec2 at, Vec2 offset, float t) {
        const Color c = style.colors.Evaluate(t);
        out.vertices.push_back({at + offset, c, {t, 1}});
        out.vertices.push_back({at - offset, c, {t, 0}});
    };
    for (size_t k = 0; k < pairs; ++k) {
        const size_t i = k % n;
        const float t = k == n ? 1.0f : paramAt(i);
        addPair(pts[i], offsets[i], t);
        if (k + 1 == pairs) break;
        const size_t next = (k + 1) % n;
        const float tNext = k + 1 == n ? 1.0f : paramAt(next);
        const Vec2 normal = LeftNormal(dirs[k % segCount]);
        // Keys strictly inside the segment, in the order the segment meets them.
        const float lo = std::min(t, tNext), hi = std::max(t, tNext);
        const auto inside = [&](float key) {
            return key > lo + kSameParam && key < hi - kSameParam;
        };
        auto visit = [&](float key) {
            if (!inside(key)) return;
            const float f = (key - t) / (tNext - t);
            const float half = 0.5f * Lerp(style.startWidth, style.endWidth, Clamp01(key));
            addPair(pts[i] + (pts[next] - pts[i]) * f, normal * half, key);
        };
        if (tNext >= t)
            for (float key : keyTimes) visit(key);
        else
            for (auto it = keyTimes.rbegin(); it != keyTimes.rend(); ++it) visit(*it);
    }
    const size_t stripPairs = out.vertices.size() / 2;
    out.indices.reserve((stripPairs - 1) * 6 + (loop ? 0 : 6 * (style.capVertices + 1)));
    for (size_t k = 0; k + 1 < stripPairs; ++k) {
        int l0 = static_cast<int>(2 * k), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        out.indices.insert(out.indices.end(), {l0, r0, l1, r0, r1, l1});
    }

    if (!loop && style.capVertices > 0) {
        const int last = static_cast<int>(2 * (stripPairs - 1));
        const float t0 = paramAt(0), t1 = paramAt(n - 1);
        // Start cap: from the left edge round the back to the right edge.
        AddCap(out, pts[0], LeftNormal(dirs[0]), offsets[0].Length(), style.capVertices, 0, 1,
               style.colors.Evaluate(t0), t0);
        // End cap: from the right edge round the front to the left edge.
        AddCap(out, pts[n - 1], -LeftNormal(dirs[segCount - 1]), offsets[n - 1].Length(),
               style.capVertices, last + 1, last, style.colors.Evaluate(t1), t1);
    }
}

std::vector<size_t> SimplifyPolylineIndices(std::span<const Vec2> points, float tolerance) {
    const size_t n = points.size();
    std::vector<size_t> kept;
    if (n <= 2) {
        for (size_t i = 0; i < n; ++i) kept.push_back(i);
        return kept;
    }
    std::vector<char> keep(n, 0);
    keep[0] = keep[n - 1] = 1;
    // Explicit stack of spans, so long strokes cannot overflow the call stack.
    std::vector<std::pair<size_t, size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        auto [first, last] = spans.back();
        spans.pop_back();
        if (last <= first + 1) continue;
        float worst = -1;
        size_t worstIndex = first;
        for (size_t i = first + 1; i < last; ++i) {
            float d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > worst) {
                worst = d;
                worstIndex = i;
            }
        }
        if (worst > tolerance) {
            keep[worstIndex] = 1;
            spans.push_back({first, worstIndex});
            spans.push_back({worstIndex, last});
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) kept.push_back(i);
    return kept;
}

std::vector<Vec2> SimplifyPolyline(std::span<const Vec2> points, float tolerance) {
    std::vector<Vec2> out;
    for (size_t i : SimplifyPolylineIndices(points, tolerance)) out.push_back(points[i]);
    return out;
}

}  // namespace brasvel
