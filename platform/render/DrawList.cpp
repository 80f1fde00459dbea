#include "platform/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace brasvel {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

DrawList::Item& DrawList::BeginItem(const DrawState& state, BlendMode blend, size_t vertexCount,
                                    size_t indexCount) {
    Item& item = items_.emplace_back();
    item.sortingLayer = state.sortingLayer;
    item.sortingOrder = state.sortingOrder;
    item.texture = state.texture;
    item.blend = blend;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = static_cast<uint32_t>(vertexCount);
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(indexCount);
    item.clip = state.clip;
    return item;
}

void DrawList::AddEmissionPass(const DrawState& state) {
    const Color e = state.emission;
    if (e.a <= 0 || (e.r <= 0 && e.g <= 0 && e.b <= 0)) return;
    // Same triangles again, added on top: the shape's own alpha (gradient fades, texture
    // edges) limits where the glow shows.
    const Item base = items_.back();
    BeginItem(state, BlendMode::Additive, base.vertexCount, base.indexCount);
    for (uint32_t i = 0; i < base.vertexCount; ++i) {
        MeshVertex v = vertices_[base.firstVertex + i];
        v.color = {e.r, e.g, e.b, v.color.a * e.a};
        vertices_.push_back(v);
    }
    for (uint32_t i = 0; i < base.indexCount; ++i)
        indices_.push_back(indices_[base.firstIndex + i]);
}

void DrawList::AddSprite(const DrawState& state, const SpriteDraw& s) {
    const float w = s.size.x * s.scale.x, h = s.size.y * s.scale.y;
    const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
    const Vec2 corners[4] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
    float l = s.uv.left, r = s.uv.right, b = s.uv.bottom, t = s.uv.top;
    if (s.flipX) std::swap(l, r);
    if (s.flipY) std::swap(b, t);
    const Vec2 uvs[4] = {{l, b}, {l, t}, {r, t}, {r, b}};
    std::array<MeshVertex, 4> quad;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = s.rotation != 0 ? Rotate(corners[i], s.rotation) : corners[i];
        quad[i] = {s.position + p, s.color, uvs[i]};
    }
    AddQuad(state, quad);
}

void DrawList::AddQuad(const DrawState& state, const std::array<MeshVertex, 4>& quad) {
    BeginItem(state, state.blend, 4, 6);
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
    AddEmissionPass(state);
}

void DrawList::AddMesh(const DrawState& state, std::span<const MeshVertex> vertices,
                       std::span<const int> indices, const Affine2D& transform) {
    if (vertices.empty() || indices.size() < 3) return;
    const size_t usable = indices.size() - indices.size() % 3;
    BeginItem(state, state.blend, vertices.size(), usable);
    const bool identity = transform.IsIdentity();
    for (const MeshVertex& v : vertices) {
        MeshVertex out = v;
        if (!identity) out.position = transform.Apply(v.position);
        vertices_.push_back(out);
    }
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i < usable; ++i) {
        // An index outside the mesh would read another item's vertices; clamp it to 0.
        int idx = indices[i];
        indices_.push_back(idx >= 0 && idx < count ? idx : 0);
    }
    AddEmissionPass(state);
}

void DrawList::SortedOrder(std::vector<uint32_t>& out) const {
    out.resize(items_.size());
    std::iota(out.begin(), out.end(), 0u);
    std::stable_sort(out.begin(), out.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        return x.sortingOrder < y.sortingOrder;
    });
}

}  // namespace brasvel
