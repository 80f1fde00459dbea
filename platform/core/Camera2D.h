// The orthographic camera model on its own: a view centre, a size (half the view height in
// world units) and the screen it draws to. Converts between screen pixels (origin top-left,
// y down) and world units (y up) for any screen size and aspect, the way the renderer's
// orthographic view does; the width seen follows from the aspect.
#pragma once

#include "platform/core/Math.h"

namespace brasvel {

class Camera2D {
  public:
    Camera2D() = default;
    Camera2D(Vec2 position, float size, int screenWidth, int screenHeight);

    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 position);
    float Size() const { return size_; }
    // Sizes that are not finite or not positive are ignored.
    void SetSize(float size);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    // Dimensions below one pixel count as one.
    void SetScreenSize(int width, int height);

    float Aspect() const { return float(width_) / float(height_); }
    float PixelsPerUnit() const { return float(height_) / (2 * size_); }
    // Half the width and half the height of the view, in world units.
    Vec2 HalfExtents() const { return {size_ * Aspect(), size_}; }

    Vec2 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec2 world) const;

  private:
    Vec2 position_;
    float size_ = 5;
    int width_ = 1280, height_ = 720;
};

}  // namespace brasvel
