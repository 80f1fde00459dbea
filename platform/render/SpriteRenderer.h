// Draws one sprite (a PNG under assets/) centred on its entity, in world units, tinted by a
// colour, in sorting order, with normal or additive blending.
#pragma once

#include "platform/ClassTable.h"
#include "platform/Component.h"
#include "platform/Refs.h"
#include "platform/render/MaterialCodec.h"

namespace brasvel {

class SpriteRenderer : public Component {
public:
    AssetPath Sprite;
    Color Tint = colors::White;
    Vec2 Size{1, 1};  // world units at scale 1
    int SortingOrder = 0;
    bool Additive = false;
    Material Mat;  // emission and parameters; blend follows `Additive`

    static void Describe(ClassTable<SpriteRenderer>& t) {
        t.Field("Sprite", &SpriteRenderer::Sprite)
            .Field("Color", &SpriteRenderer::Tint)
            .Field("Size", &SpriteRenderer::Size)
            .Field("SortingOrder", &SpriteRenderer::SortingOrder)
            .Field("Additive", &SpriteRenderer::Additive)
            .Field("Material", &SpriteRenderer::Mat);
    }
};

}  // namespace brasvel
