// A frame's list of things to draw, filled by renderer components and drawn by the Renderer.
// Every item becomes triangles (sprites are two) with its texture, blend mode and sorting
// key; the renderer draws items by (sorting layer, order in layer), ties in submission order.
// Knows nothing of SDL, so components can be tested by reading the list back.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace brasvel {

// A texture owned by the Renderer. The null handle draws as plain white.
struct TextureHandle {
    uint32_t index = 0;  // 0: the built-in 1x1 white texture
    uint32_t generation = 0;
    constexpr bool operator==(const TextureHandle&) const = default;
    constexpr bool IsWhite() const { return index == 0; }
};

// A rectangle in the list's own coordinates (world units, or overlay pixels y up) outside
// which an item is not drawn; a list of UI inside a scroll view uses it.
struct ClipRect {
    Vec2 min, max;
    bool on = false;
    constexpr bool operator==(const ClipRect&) const = default;
};

// How an item is drawn. Build one from a material with FromMaterial.
struct DrawState {
    TextureHandle texture;
    BlendMode blend = BlendMode::Alpha;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Added over the shape in a second, additive pass (alpha scales it); clear = none.
    Color emission = colors::Clear;
    ClipRect clip;

    static DrawState FromMaterial(const Material& m, TextureHandle texture = {}, int order = 0,
                                  int layer = 0) {
        return {texture, m.Blend(), layer, order, m.Emission(), {}};
    }
};

// A textured quad in world units.
struct SpriteDraw {
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise (y up)
    Vec2 scale{1, 1};
    Vec2 size{1, 1};         // world units before scale
    Vec2 pivot{0.5f, 0.5f};  // 0..1 inside the quad, (0, 0) bottom-left
    Color color = colors::White;
    UvRect uv;
    bool flipX = false, flipY = false;
};

class DrawList {
  public:
    struct Item {
        int sortingLayer = 0;
        int sortingOrder = 0;
        TextureHandle texture;
        BlendMode blend = BlendMode::Alpha;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // indices relative to firstVertex
        ClipRect clip;
    };

    void Clear();

    void AddSprite(const DrawState& state, const SpriteDraw& sprite);
    // Four corners, drawn as triangles 0-1-2 and 2-3-0.
    void AddQuad(const DrawState& state, const std::array<MeshVertex, 4>& quad);
    // Triangles (three indices each); positions go through `transform` first.
    void AddMesh(const DrawState& state, std::span<const MeshVertex> vertices,
                 std::span<const int> indices, const Affine2D& transform = {});
    void AddMesh(const DrawState& state, const Mesh& mesh, const Affine2D& transform = {}) {
        AddMesh(state, mesh.vertices, mesh.indices, transform);
    }

    const std::vector<Item>& Items() const { return items_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    bool Empty() const { return items_.empty(); }

    // Item indices in drawing order: by layer, then order, then submission (stable).
    void SortedOrder(std::vector<uint32_t>& out) const;

  private:
    Item& BeginItem(const DrawState& state, BlendMode blend, size_t vertexCount, size_t indexCount);
    void AddEmissionPass(const DrawState& state);

    std::vector<Item> items_;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace brasvel
