// Draws the live UI into an overlay draw list in screen pixels (origin bottom-left, y up, the
// Renderer's OverlayView): canvases in SortingOrder, each tree depth first, later children
// over earlier. Images (sprite, tint, fill, preserved aspect, the tint of a button or toggle
// on the same entity by its state), texts (font size times the canvas scale) and mesh
// graphics (rebuilt first when dirty). Lays the UI out itself, so it is always current.
#pragma once

namespace brasvel {

class DrawList;
class Renderer;
class TextRenderer;
class UiLayout;
class World;

// Lays out through the World's UI system when there is one, else on its own.
void BuildOverlay(World& world, DrawList& out, TextRenderer& text, Renderer& renderer);
// Draws a layout that was just run.
void BuildOverlay(const UiLayout& layout, DrawList& out, TextRenderer& text, Renderer& renderer);

}  // namespace brasvel
