#include "platform/core/Camera2D.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

Camera2D::Camera2D(Vec2 position, float size, int screenWidth, int screenHeight) {
    SetPosition(position);
    SetSize(size);
    SetScreenSize(screenWidth, screenHeight);
}

void Camera2D::SetPosition(Vec2 position) {
    if (IsFinite(position)) position_ = position;
}

void Camera2D::SetSize(float size) {
    if (std::isfinite(size) && size > 0) size_ = size;
}

void Camera2D::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vec2 Camera2D::ScreenToWorld(Vec2 pixels) const {
    const float unitsPerPixel = 2 * size_ / float(height_);
    return {position_.x + (pixels.x - 0.5f * float(width_)) * unitsPerPixel,
            position_.y - (pixels.y - 0.5f * float(height_)) * unitsPerPixel};
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {0.5f * float(width_) + (world.x - position_.x) * ppu,
            0.5f * float(height_) - (world.y - position_.y) * ppu};
}

}  // namespace brasvel
