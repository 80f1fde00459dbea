// Maps a draw list's coordinates to output pixels (x right, y down from the top-left), as the
// renderer applies it to vertices. An orthographic camera (size = half the view height in world
// units, y up) and the screen-pixel overlay space (origin bottom-left, y up) are both
// axis-aligned scale+offset. Converting a point between screen and world is Camera2D's job.
#pragma once

#include "platform/core/Math.h"

namespace brasvel {

struct ViewTransform {
    // pixel = (x * scaleX + offsetX, y * scaleY + offsetY)
    float scaleX = 1, scaleY = -1, offsetX = 0, offsetY = 0;

    static ViewTransform Orthographic(Vec2 center, float orthoSize, int pixelWidth,
                                      int pixelHeight) {
        float ppu = orthoSize > 0 ? pixelHeight / (2.0f * orthoSize) : 1.0f;
        return {ppu, -ppu, pixelWidth * 0.5f - center.x * ppu, pixelHeight * 0.5f + center.y * ppu};
    }
    // Overlay space: one unit per pixel, origin at the bottom-left corner, y up.
    static ViewTransform ScreenPixels(int pixelHeight) {
        return {1, -1, 0, static_cast<float>(pixelHeight)};
    }

    Vec2 WorldToScreen(Vec2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    float PixelsPerUnit() const { return scaleX; }
};

}  // namespace brasvel
