// Draws one sprite (a PNG under assets/) centred on its entity, in world units, tinted by a
// colour, in sorting order, with normal or additive blending. The entity's world position,
// z rotation and scale place it; the material's emission is added over it in a second pass.
// With CoverView set it is a backdrop instead: centred on the main camera's view and scaled to
// cover all of it with the picture's proportions kept (what overhangs is cut off), so a
// background fits every screen shape and follows the camera wherever it goes.
#pragma once

#include "platform/render/MaterialCodec.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class SpriteRenderer : public WorldRenderer {
  public:
    AssetPath Sprite;  // empty: a plain rectangle of the tint
    Color Tint = colors::White;
    Vec2 Size{1, 1};  // world units at scale 1
    int SortingOrder = 0;
    bool Additive = false;
    Material Mat;  // emission and parameters; additive when `Additive`, else the material's blend
    bool CoverView = false;  // a backdrop over the whole view; Size gives only its proportions

    static void Describe(ClassTable<SpriteRenderer>& t) {
        t.Field<&SpriteRenderer::Sprite>()
            .Field("Color", &SpriteRenderer::Tint)
            .Field<&SpriteRenderer::Size>()
            .Field<&SpriteRenderer::SortingOrder>()
            .Field<&SpriteRenderer::Additive>()
            .Field("Material", &SpriteRenderer::Mat)
            .Field<&SpriteRenderer::CoverView>();
    }

    void SetSprite(const AssetPath& sprite) { Sprite = sprite; }
    // The world-space box the sprite covers where it stands now (of a turned sprite, the box
    // around its corners); false for a backdrop, which covers whatever the camera shows.
    bool WorldBox(Vec2& min, Vec2& max) const;

    void Draw(DrawList& out, Renderer* renderer) override;

  private:
    void Cover(SpriteDraw& s, TextureHandle texture, Renderer* renderer) const;
};

}  // namespace brasvel
