#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"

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
    if (CoverView) Cover(s, state.texture, renderer);
    if (Additive) state.blend = BlendMode::Additive;
    out.AddSprite(state, s);
}

bool SpriteRenderer::WorldBox(Vec2& min, Vec2& max) const {
    if (CoverView) return false;
    const Entity& e = GetEntity();
    const Vec3 scale = e.LossyScale();
    const Vec2 half{std::fabs(Size.x * scale.x) / 2, std::fabs(Size.y * scale.y) / 2};
    const float turn = e.Rotation().z * kDegToRad;
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const Vec2 reach{half.x * c + half.y * s, half.x * s + half.y * c};
    const Vec2 at = e.Position().XY();
    min = at - reach;
    max = at + reach;
    return true;
}

void SpriteRenderer::Cover(SpriteDraw& s, TextureHandle texture, Renderer* renderer) const {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    float aspect = Size.y > 0 ? Size.x / Size.y : 1;
    if (renderer && !texture.IsWhite() && renderer->TextureHeight(texture) > 0)
        aspect = float(renderer->TextureWidth(texture)) / float(renderer->TextureHeight(texture));
    if (!(aspect > 0)) return;
    const float viewHeight = 2 * camera->ViewSize();
    const float viewWidth = viewHeight * camera->Aspect();
    s.position = camera->ViewCentre();
    s.rotation = 0;
    s.scale = {1, 1};
    s.size = viewWidth / viewHeight > aspect ? Vec2{viewWidth, viewWidth / aspect}
                                             : Vec2{viewHeight * aspect, viewHeight};
}

}  // namespace brasvel
