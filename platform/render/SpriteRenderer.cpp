#include "platform/render/SpriteRenderer.h"

#include "platform/Entity.h"

namespace brasvel {

void SpriteRenderer::Draw(DrawList& out, Renderer* renderer) {
    const Entity& e = GetEntity();
    SpriteDraw s;
    s.position = e.Position().XY();
    s.rotation = e.Rotation().z;
    const Vec3 scale = e.LossyScale();
    s.scale = {scale.x, scale.y};
    s.size = Size;
    s.color = Tint;
    DrawState state = DrawState::FromMaterial(Mat, CachedTexture(Sprite, renderer), SortingOrder);
    if (Additive) state.blend = BlendMode::Additive;
    out.AddSprite(state, s);
}

}  // namespace brasvel
