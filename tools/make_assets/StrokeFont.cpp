// Glyph outlines of the stroke font. Bowls are elliptic arcs so letters of one
// cell width share the same curvature.
#include "tools/make_assets/StrokeFont.h"

#include <cctype>
#include <numbers>

namespace brasvel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Points on an elliptic arc from angle a0 to a1 (radians, y down), appended to `out`.
void appendArc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, float a1,
               int steps = 24) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * i / steps;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

}  // namespace

StrokeFont::Glyph StrokeFont::glyph(char letter) {
    Glyph g;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'B': {
            std::vector<Vec2> s{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.38f, 0.0f}};
            appendArc(s, {0.38f, 0.25f}, 0.25f, 0.25f, -kPi / 2, kPi / 2);
            s.push_back({0.0f, 0.5f});
            s.push_back({0.42f, 0.5f});
            appendArc(s, {0.42f, 0.75f}, 0.26f, 0.25f, -kPi / 2, kPi / 2);
            s.push_back({0.0f, 1.0f});
            g.strokes = {s};
            g.width = 0.68f;
            break;
        }
        case 'R': {
            std::vector<Vec2> s{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.38f, 0.0f}};
            appendArc(s, {0.38f, 0.26f}, 0.26f, 0.26f, -kPi / 2, kPi / 2);
            s.push_back({0.0f, 0.52f});
            g.strokes = {s, {{0.3f, 0.52f}, {0.66f, 1.0f}}};
            g.width = 0.66f;
            break;
        }
        case 'A':
            g.strokes = {{{0.0f, 1.0f}, {0.35f, 0.0f}, {0.7f, 1.0f}},
                         {{0.14f, 0.62f}, {0.56f, 0.62f}}};
            g.width = 0.7f;
            break;
        case 'S': {
            std::vector<Vec2> s;
            appendArc(s, {0.32f, 0.25f}, 0.3f, 0.25f, -0.15f * kPi, -1.5f * kPi);
            appendArc(s, {0.32f, 0.75f}, 0.3f, 0.25f, -0.5f * kPi, 0.85f * kPi);
            g.strokes = {s};
            g.width = 0.64f;
            break;
        }
        case 'V':
            g.strokes = {{{0.0f, 0.0f}, {0.35f, 1.0f}, {0.7f, 0.0f}}};
            g.width = 0.7f;
            break;
        case 'E':
            g.strokes = {{{0.6f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.6f, 1.0f}},
                         {{0.0f, 0.5f}, {0.46f, 0.5f}}};
            g.width = 0.6f;
            break;
        case 'L':
            g.strokes = {{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.56f, 1.0f}}};
            g.width = 0.56f;
            break;
        default:
            g.width = 0.5f;
            break;
    }
    return g;
}

float StrokeFont::wordWidth(std::string_view word, float spacing) {
    float w = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        w += glyph(word[i]).width + (i + 1 < word.size() ? spacing : 0.0f);
    }
    return w;
}

Shape StrokeFont::letterShape(char letter, Vec2 origin, float height, float halfWidth) {
    Shape shape;
    for (const auto& stroke : glyph(letter).strokes) {
        std::vector<Vec2> pts;
        for (const Vec2& p : stroke) pts.push_back(origin + p * height);
        shape.polyline(std::move(pts), halfWidth);
    }
    return shape;
}

}  // namespace brasvel
