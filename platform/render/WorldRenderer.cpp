#include "platform/render/WorldRenderer.h"

#include "platform/render/Renderer.h"

namespace brasvel {

TextureHandle WorldRenderer::CachedTexture(const AssetPath& path, Renderer* renderer) {
    if (!renderer || path.empty()) return {};
    // A released texture (or one from another renderer) is looked up again.
    if (renderer != textureOwner_ || path.path != texturePath_ || !renderer->IsValid(texture_)) {
        texture_ = renderer->LoadTexture(path.path);
        texturePath_ = path.path;
        textureOwner_ = renderer;
    }
    return texture_;
}

}  // namespace brasvel
