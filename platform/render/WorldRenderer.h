// Base of the components that draw into the world picture (sprites, lines, trails,
// particles). The RenderSystem walks the live ones each frame: LateUpdate after the game's
// hooks (trails follow, particles simulate), then Draw into the frame's world draw list.
#pragma once

#include <string>

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class Renderer;

class WorldRenderer : public Component {
  public:
    // Once a frame, after the hooks, tasks and delayed calls.
    virtual void LateUpdate(const FrameClock& /*clock*/) {}
    // Adds this frame's items. `renderer` loads textures; null draws them plain white (tests
    // that read the list back need no window).
    virtual void Draw(DrawList& out, Renderer* renderer) = 0;

  protected:
    // The texture of `path`, loaded once and kept until the path or the renderer changes.
    TextureHandle CachedTexture(const AssetPath& path, Renderer* renderer);

  private:
    std::string texturePath_;
    const Renderer* textureOwner_ = nullptr;
    TextureHandle texture_;
};

}  // namespace brasvel
