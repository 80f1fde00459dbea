// What the render system draws over the world and its full-screen effect, in screen pixels:
// the UI. The layer above the renderer (the UI system) implements it, so the render system
// draws it without knowing the UI toolkit.
#pragma once

namespace brasvel {

class DrawList;
class Renderer;
class TextRenderer;
class World;

class OverlayLayer {
  public:
    virtual ~OverlayLayer() = default;
    // Fills `out` (cleared by the caller) with this frame's overlay.
    virtual void BuildOverlay(World& world, DrawList& out, TextRenderer& text,
                              Renderer& renderer) = 0;
};

}  // namespace brasvel
