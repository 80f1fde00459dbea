// Draws the world each frame from the live renderer components (sprites, lines, trails,
// particles) through the main camera, then the full-screen effect the behaviours chose in
// their OnPostProcess hooks, then the UI overlay. In the frame it also moves trails and
// particles forward, after the game's hooks have placed everything.
#pragma once

#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/PostProcessImage.h"
#include "platform/scene/System.h"

namespace brasvel {

class Renderer;
class TextRenderer;
class World;

class RenderSystem : public System {
  public:
    static constexpr int kOrder = 100;

    RenderSystem();
    ~RenderSystem() override;
    int Order() const override { return kOrder; }

    // Trails follow their entities, particles simulate (scaled or unscaled time).
    void LateFrame(World& world) override;

    // One picture, ready to present: clear with the camera's background, the world list,
    // the effect, the overlay. The host presents (or reads the screen back).
    void RenderFrame(World& world, Renderer& renderer);

    // The live renderer components' items, in entity creation order (the draw list sorts).
    // A null renderer leaves every texture white.
    static void BuildWorldList(World& world, DrawList& out, Renderer* renderer);
    // Asks every live behaviour's OnPostProcess hook for the frame's full-screen effect.
    static PostProcessImage CollectPostProcess(World& world, int width, int height);

    // The lists of the last RenderFrame.
    const DrawList& WorldList() const { return world_; }
    const DrawList& OverlayList() const { return overlay_; }
    // Text for the overlay; exists once a frame was rendered.
    TextRenderer* Text() const { return text_.get(); }

  private:
    void DrawUi(World& world, Renderer& renderer);

    DrawList world_, overlay_;
    std::unique_ptr<TextRenderer> text_;
    const Renderer* textOwner_ = nullptr;
};

}  // namespace brasvel
