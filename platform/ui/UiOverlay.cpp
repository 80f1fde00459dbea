#include "platform/ui/UiOverlay.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawImage(const UiElement& e, DrawList& out, Renderer& renderer, const DrawState& base) {
    const UiImage& image = *e.image;
    Color color = image.Tint;
    if (e.button) color = Multiply(color, e.button->StateTint());
    if (e.toggle) color = Multiply(color, e.toggle->StateTint());
    if (color.a <= 0) return;

    DrawState state = base;
    if (!image.Sprite.empty()) state.texture = renderer.LoadTexture(image.Sprite.path);

    Vec2 min = e.min, size = e.size;
    if (image.PreserveAspect && !state.texture.IsWhite()) {
        const float tw = float(renderer.TextureWidth(state.texture));
        const float th = float(renderer.TextureHeight(state.texture));
        if (tw > 0 && th > 0 && size.x > 0 && size.y > 0) {
            // Fit the sprite inside the rectangle, centred.
            const float k = std::min(size.x / tw, size.y / th);
            const Vec2 fitted{tw * k, th * k};
            min = min + (size - fitted) * 0.5f;
            size = fitted;
        }
    }
    UvRect uv;
    const float fill = image.FillAmount();
    if (image.Fill == ImageFill::Horizontal) {
        size.x *= fill;
        uv.right = fill;
    } else if (image.Fill == ImageFill::Vertical) {
        size.y *= fill;
        uv.top = fill;
    }
    if (size.x == 0 || size.y == 0) return;

    const Vec2 max = min + size;
    const std::array<MeshVertex, 4> quad{
        MeshVertex{e.toOverlay.Apply(min), color, {uv.left, uv.bottom}},
        MeshVertex{e.toOverlay.Apply({min.x, max.y}), color, {uv.left, uv.top}},
        MeshVertex{e.toOverlay.Apply(max), color, {uv.right, uv.top}},
        MeshVertex{e.toOverlay.Apply({max.x, min.y}), color, {uv.right, uv.bottom}},
    };
    out.AddQuad(state, quad);
}

void DrawText(const UiElement& e, DrawList& out, TextRenderer& text, const DrawState& base) {
    const UiText& label = *e.text;
    if (label.Text.empty() || label.Tint.a <= 0 || label.FontSize <= 0) return;
    // Glyphs are rendered at the canvas's size, so they stay crisp; the element's own scale
    // (an animated pulse) stretches the rendered text instead of opening a font per frame.
    const int pixels = std::max(1, int(std::lround(label.FontSize * e.canvasScale)));
    const FontHandle font = text.DefaultFont(pixels, label.Bold);
    const Vec2 up = e.toOverlay.ApplyVector({0, 1});
    const float stretch = e.canvasScale > 0 ? up.Length() / e.canvasScale : 1.0f;
    if (stretch <= 0) return;

    float x = e.min.x + e.size.x * 0.5f;
    if (label.Align == TextAlign::Left) x = e.min.x;
    if (label.Align == TextAlign::Right) x = e.min.x + e.size.x;
    TextPlacement at;
    at.position = e.toOverlay.Apply({x, e.min.y + e.size.y * 0.5f});
    at.align = label.Align;
    at.valign = TextVAlign::Middle;
    at.color = label.Tint;
    at.unitsPerPixel = std::fabs(stretch - 1.0f) < 1e-4f ? 1.0f : stretch;
    text.AddText(out, base, font, label.Text, at);
}

void DrawMesh(const UiElement& e, DrawList& out, Renderer& renderer, const DrawState& base) {
    UiMeshGraphic& graphic = *e.mesh;
    if (graphic.IsDirty()) graphic.Rebuild();
    const UiMesh& mesh = graphic.Mesh();
    if (mesh.Empty() || graphic.Tint.a <= 0) return;

    DrawState state = base;
    state.blend = graphic.Additive ? BlendMode::Additive : BlendMode::Alpha;
    if (!mesh.Texture().empty()) state.texture = renderer.LoadTexture(mesh.Texture().path);
    // Vertices are relative to the pivot.
    const Affine2D transform = e.toOverlay * Affine2D::TRS(e.pivot, 0);
    const Mesh& data = mesh.Data();
    if (graphic.Tint == colors::White) {
        out.AddMesh(state, data, transform);
        return;
    }
    std::vector<MeshVertex> tinted = data.vertices;
    for (MeshVertex& v : tinted) v.color = Multiply(v.color, graphic.Tint);
    out.AddMesh(state, tinted, data.indices, transform);
}

}  // namespace

void BuildOverlay(World& world, DrawList& out, TextRenderer& text, Renderer& renderer) {
    if (UiSystem* ui = world.Context().Find<UiSystem>()) {
        ui->BuildOverlay(world, out, text, renderer);
        return;
    }
    UiLayout layout;
    layout.Run(world);
    BuildOverlay(layout, out, text, renderer);
}

void BuildOverlay(const UiLayout& layout, DrawList& out, TextRenderer& text, Renderer& renderer) {
    const float h = float(layout.ScreenHeight());
    for (const UiElement& e : layout.Elements()) {
        DrawState state;
        state.sortingOrder = e.canvas->SortingOrder;
        if (e.clipped) {
            const ScreenRect& c = e.clip;
            const ScreenRect& r = e.screen;
            // Scrolled out of sight: nothing to draw.
            if (r.x >= c.x + c.w || r.x + r.w <= c.x || r.y >= c.y + c.h || r.y + r.h <= c.y)
                continue;
            state.clip = {{c.x, h - (c.y + c.h)}, {c.x + c.w, h - c.y}, true};
        }
        if (e.image) DrawImage(e, out, renderer, state);
        if (e.mesh) DrawMesh(e, out, renderer, state);
        if (e.text) DrawText(e, out, text, state);
    }
}

}  // namespace brasvel
