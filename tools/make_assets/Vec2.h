// A 2D point or offset in pixels for the asset generator's geometry.
// Kept separate from the engine's math so the tool builds on its own.
#pragma once

#include <cmath>

namespace brasvel {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
    // Rotation by an angle in radians, screen axes (y down), so positive turns clockwise.
    Vec2 rotated(float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    static Vec2 polar(float radius, float radians) {
        return {radius * std::cos(radians), radius * std::sin(radians)};
    }
};

}  // namespace brasvel
