// A linear RGBA colour with float channels from 0 to 1, plus the few colour
// helpers the art needs (hue wheel, mixing). Alpha is straight, not premultiplied.
#pragma once

#include <algorithm>
#include <cmath>

namespace brasvel {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Hue in degrees, saturation and value from 0 to 1.
    static Color hsv(float hueDegrees, float s, float v, float a = 1.0f) {
        float h = std::fmod(hueDegrees, 360.0f);
        if (h < 0.0f) h += 360.0f;
        const float c = v * s;
        const float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
        const float m = v - c;
        float r = 0, g = 0, b = 0;
        if (h < 60) {
            r = c, g = x;
        } else if (h < 120) {
            r = x, g = c;
        } else if (h < 180) {
            g = c, b = x;
        } else if (h < 240) {
            g = x, b = c;
        } else if (h < 300) {
            r = x, b = c;
        } else {
            r = c, b = x;
        }
        return {r + m, g + m, b + m, a};
    }

    static Color rgb8(int r, int g, int b, float a = 1.0f) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a};
    }

    Color mixed(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color scaled(float s) const { return {r * s, g * s, b * s, a}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white by t, the "hot core" of a neon tube.
    Color whitened(float t) const { return mixed({1, 1, 1, a}, t); }
};

}  // namespace brasvel
