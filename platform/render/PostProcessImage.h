// What a behaviour's OnPostProcess hook sees of the frame's full-screen pass: the rendered
// world image on its way to the screen. A hook picks the effect by pointing `effect` at a
// material it owns (a ripple with "_Amount"); the renderer copies it before drawing.
#pragma once

namespace brasvel {

class Material;

struct PostProcessImage {
    Material* effect = nullptr;  // none: the image reaches the screen unchanged
    int width = 0, height = 0;   // pixels of the image
};

}  // namespace brasvel
