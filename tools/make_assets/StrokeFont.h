// Letters drawn as neon tubes: each glyph is a few polylines in a cell one unit
// high (y down). Covers the letters of the game's title; unknown letters are blank.
#pragma once

#include <string_view>
#include <vector>

#include "tools/make_assets/Shape.h"

namespace brasvel {

class StrokeFont {
  public:
    struct Glyph {
        std::vector<std::vector<Vec2>> strokes;
        float width = 0.0f;
    };

    static Glyph glyph(char letter);
    // Width of a word in cell units at height 1, with `spacing` between letters.
    static float wordWidth(std::string_view word, float spacing);
    // The strokes of one letter as a shape, at `origin` (top left) and `height` pixels.
    static Shape letterShape(char letter, Vec2 origin, float height, float halfWidth);
};

}  // namespace brasvel
