// Background painters. Sizes are given for a 576 px high picture and scaled by the
// canvas height; positions are fractions of the canvas, so any size works.
#include "tools/make_assets/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "tools/make_assets/Palette.h"
#include "tools/make_assets/Rng.h"

namespace brasvel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Paint scale of a canvas: 1 at the full 576 px height.
float unitOf(const Canvas& c) {
    return c.height() / 576.0f;
}

void starField(Canvas& c, Rng& rng, int count, float maxYFraction) {
    const float u = unitOf(c);
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rng.uniform(0, c.width()), rng.uniform(0, c.height() * maxYFraction)};
        const float size = rng.uniform(0.5f, 1.6f) * u;
        const Color tint =
            Palette::kWhite.mixed(i % 3 == 0 ? Palette::kCyan : Palette::kPink, 0.3f);
        c.radialGlow(p, std::max(size, 0.45f), tint, rng.uniform(0.25f, 0.8f));
    }
}

void nebula(Canvas& c, Rng& rng, Color a, Color b, int count) {
    const float u = unitOf(c);
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rng.uniform(0, c.width()), rng.uniform(0, c.height() * 0.7f)};
        c.radialGlow(p, rng.uniform(60, 140) * u, a.mixed(b, rng.unit()),
                     rng.uniform(0.05f, 0.11f));
    }
}

// A band of ground hills along y = base, wobbling by `amp`, filled to the bottom.
Shape hills(const Canvas& c, Rng& rng, float base, float amp, float waves) {
    std::vector<Vec2> pts{{-10.0f, static_cast<float>(c.height()) + 10}};
    const float phase = rng.uniform(0, 2 * kPi);
    for (int i = 0; i <= 64; ++i) {
        const float x = c.width() * i / 64.0f;
        const float t = x / c.width();
        pts.push_back({x, base + amp * (std::sin(t * waves * 2 * kPi + phase) * 0.7f +
                                        std::sin(t * waves * 5.3f + phase * 2) * 0.3f)});
    }
    pts.push_back({static_cast<float>(c.width()) + 10, static_cast<float>(c.height()) + 10});
    return Shape().polygon(pts);
}

Canvas::Shader verticalShade(Color top, Color bottom, float y0, float y1) {
    return [=](Vec2 p) {
        const float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
        return top.mixed(bottom, t);
    };
}

}  // namespace

void BackgroundArt::makeAll() {
    struct Entry {
        const char* name;
        void (*paint)(Canvas&);
    };
    const Entry all[] = {{"bg_menu", paintMenu},
                         {"bg_chapter1", paintCity},
                         {"bg_egypt", paintEgypt},
                         {"bg_japan", paintJapan},
                         {"bg_industrial", paintIndustrial},
                         {"bg_challenges", paintChallenges}};
    for (const Entry& e : all) {
        Canvas canvas(kWidth, kHeight);
        e.paint(canvas);
        out_.savePicture(canvas, e.name, AssetFolder::Finish::Opaque);
    }
    // The levels' backgrounds painted again for the other screen shapes (the 16:9 one is the
    // picture above), so the scenery is laid out for the screen rather than cut or stretched.
    struct Shape {
        const char* suffix;
        int width, height;
    };
    const Shape shapes[] = {{"_5x4", 720, 576}, {"_4x3", 768, 576}, {"_16x10", 960, 600}};
    for (const Entry& e : all) {
        if (std::string_view(e.name) == "bg_menu") continue;
        for (const Shape& shape : shapes) {
            Canvas canvas(shape.width, shape.height);
            e.paint(canvas);
            out_.savePicture(canvas, std::string(e.name) + shape.suffix,
                             AssetFolder::Finish::Opaque);
        }
    }
}

void BackgroundArt::paintMenu(Canvas& c) {
    Rng rng = Rng::forName("bg_menu");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient(Palette::kSkyTop, Palette::kSkyBottom);
    nebula(c, rng, Palette::kMagenta, Palette::kCyan, 7);
    starField(c, rng, 140, 0.62f);
    const float horizon = h * 0.64f;
    // A floor of glowing grid lines running to a vanishing point on the horizon.
    c.paintOver(Shape().polygon({{-5, horizon}, {w + 5, horizon}, {w + 5, h + 5}, {-5, h + 5}}),
                verticalShade({0.06f, 0.02f, 0.12f, 1}, {0.02f, 0.01f, 0.05f, 1}, horizon, h));
    c.radialGlow({w * 0.5f, horizon}, 120 * u, Palette::kMagenta, 0.18f);
    Shape grid;
    for (int i = 1; i <= 9; ++i) {
        const float t = i / 9.0f;
        const float y = horizon + (h - horizon) * t * t;
        grid.segment({-5, y}, {w + 5, y}, 0);
    }
    for (int i = -12; i <= 12; ++i) {
        grid.segment({w * 0.5f + i * 18 * u, horizon}, {w * 0.5f + i * 150 * u, h + 5}, 0);
    }
    c.neonStroke(grid, tube(Palette::kViolet, 0.6f * u, 3 * u, 0.25f));
    c.neonStroke(Shape().segment({-5, horizon}, {w + 5, horizon}, 0),
                 tube(Palette::kMagenta, 1.2f * u, 8 * u, 0.5f));
    // Floating glow orbs, echoes of the character.
    for (int i = 0; i < 6; ++i) {
        const Vec2 p{rng.uniform(0.05f, 0.95f) * w, rng.uniform(0.12f, 0.55f) * h};
        const Color col = i % 2 ? Palette::kCyan : Palette::kMagenta;
        c.radialGlow(p, rng.uniform(10, 22) * u, col, 0.22f);
    }
}

void BackgroundArt::paintCity(Canvas& c) {
    Rng rng = Rng::forName("bg_chapter1");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient({0.02f, 0.04f, 0.14f, 1}, {0.08f, 0.06f, 0.24f, 1});
    nebula(c, rng, Palette::kBlue, Palette::kViolet, 5);
    starField(c, rng, 110, 0.55f);
    // Below the top fifth, which the level's HUD row takes on every screen shape (on a 21:9
    // screen the picture is cut at the top and bottom, raising it).
    const Vec2 moon{w * 0.8f, h * 0.3f};
    c.radialGlow(moon, 60 * u, Palette::kBlue, 0.2f);
    NeonStyle moonStyle = tube({0.75f, 0.85f, 1.0f, 1}, 0, 14 * u, 0.5f);
    moonStyle.bodyAlpha = 0.8f;
    c.neonFill(
        Shape().circle(moon, 34 * u).subtract(Shape().circle(moon + Vec2{14, -8} * u, 30 * u)),
        moonStyle);
    // Two rows of buildings: far ones pale and plain, near ones dark with lit windows.
    for (int layer = 0; layer < 2; ++layer) {
        const bool near = layer == 1;
        float x = -rng.uniform(0, 40) * u;
        while (x < w) {
            const float bw = rng.uniform(near ? 50 : 36, near ? 110 : 80) * u;
            const float bh = rng.uniform(near ? 90 : 150, near ? 260 : 330) * u;
            const float top = h - bh - (near ? 0 : 40 * u);
            const Shape building = Shape().roundedBox({x + bw / 2, top + bh / 2 + 30 * u},
                                                      {bw / 2 - 2 * u, bh / 2 + 30 * u}, 1);
            const Color body = near ? Color{0.02f, 0.025f, 0.08f, 1} : Color{0.07f, 0.07f, 0.2f, 1};
            c.paintOver(building, body);
            if (near) {
                for (float wy = top + 12 * u; wy < h - 10 * u; wy += 16 * u) {
                    for (float wx = x + 10 * u; wx < x + bw - 12 * u; wx += 13 * u) {
                        if (rng.unit() > 0.32f) continue;
                        const Color lit =
                            rng.unit() < 0.7f ? Color{1.0f, 0.85f, 0.5f, 1} : Palette::kCyan;
                        c.paintOver(
                            Shape().roundedBox({wx + 3 * u, wy + 4 * u}, {2.5f * u, 3.5f * u}, 0),
                            lit.scaled(0.8f));
                        c.radialGlow({wx + 3 * u, wy + 4 * u}, 5 * u, lit, 0.08f);
                    }
                }
                if (rng.unit() < 0.45f) {
                    const Color sign = rng.unit() < 0.5f ? Palette::kMagenta : Palette::kCyan;
                    c.neonStroke(Shape().segment({x + 3 * u, top}, {x + bw - 5 * u, top}, 0),
                                 tube(sign, 1.2f * u, 6 * u, 0.55f));
                }
                if (rng.unit() < 0.3f) {
                    const Vec2 tip{x + bw / 2, top - 24 * u};
                    c.neonStroke(Shape().segment({x + bw / 2, top}, tip, 0),
                                 tube(Palette::kDim, 0.7f * u, 2 * u, 0.2f));
                    c.radialGlow(tip, 4 * u, Palette::kRed, 0.8f);
                }
            }
            x += bw + rng.uniform(0, near ? 8 : 20) * u;
        }
    }
    c.neonStroke(Shape().segment({-5, h - 2 * u}, {w + 5, h - 2 * u}, 0),
                 tube(Palette::kCyan, 1.0f * u, 6 * u, 0.35f));
}

void BackgroundArt::paintEgypt(Canvas& c) {
    Rng rng = Rng::forName("bg_egypt");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient({0.04f, 0.03f, 0.13f, 1}, {0.24f, 0.07f, 0.2f, 1});
    nebula(c, rng, Palette::kViolet, Palette::kOrange, 4);
    starField(c, rng, 120, 0.6f);
    const Vec2 moon{w * 0.25f, h * 0.26f};
    c.radialGlow(moon, 70 * u, Palette::kOrange, 0.16f);
    NeonStyle moonStyle = tube({1.0f, 0.8f, 0.55f, 1}, 0, 16 * u, 0.5f);
    moonStyle.bodyAlpha = 0.75f;
    c.neonFill(Shape().circle(moon, 44 * u), moonStyle);
    const float ground = h * 0.8f;
    struct Pyramid {
        float x, base, half;
    };
    for (const Pyramid& p :
         {Pyramid{0.62f, 1.0f, 230}, Pyramid{0.86f, 0.98f, 150}, Pyramid{0.38f, 1.02f, 120}}) {
        const Vec2 apex{w * p.x, ground - p.half * 0.95f * u};
        const Vec2 left{w * p.x - p.half * u, ground * p.base},
            right{w * p.x + p.half * u, ground * p.base};
        const Shape pyramid = Shape().polygon({left, apex, right});
        c.paintOver(pyramid, verticalShade({0.09f, 0.05f, 0.14f, 1}, {0.04f, 0.02f, 0.07f, 1},
                                           apex.y, left.y));
        // The moonlit edges glow gold; a fainter seam marks the shaded face.
        c.neonStroke(Shape().polyline({left, apex, right}, 0),
                     tube(Palette::kGold, 1.1f * u, 7 * u, 0.45f));
        c.neonStroke(Shape().segment(apex, {apex.x + p.half * 0.25f * u, left.y}, 0),
                     tube(Palette::kGold.scaled(0.6f), 0.6f * u, 3 * u, 0.2f));
    }
    const Shape dunes = hills(c, rng, ground + 10 * u, 10 * u, 1.6f);
    c.paintOver(dunes,
                verticalShade({0.12f, 0.05f, 0.12f, 1}, {0.03f, 0.01f, 0.05f, 1}, ground, h));
    c.neonStroke(hills(c, rng, ground + 10 * u, 10 * u, 1.6f),
                 tube(Palette::kOrange, 0.8f * u, 5 * u, 0.3f));
    const Shape nearDunes = hills(c, rng, h * 0.92f, 14 * u, 1.1f);
    c.paintOver(nearDunes, Color{0.03f, 0.01f, 0.05f, 1});
}

void BackgroundArt::paintJapan(Canvas& c) {
    Rng rng = Rng::forName("bg_japan");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient({0.05f, 0.02f, 0.12f, 1}, {0.22f, 0.04f, 0.19f, 1});
    nebula(c, rng, Palette::kMagenta, Palette::kViolet, 4);
    starField(c, rng, 90, 0.5f);
    // A low sun cut by horizontal bands.
    const Vec2 sunC{w * 0.6f, h * 0.44f};
    const float sunR = 120 * u;
    c.radialGlow(sunC, 120 * u, Palette::kPink, 0.22f);
    Shape sun = Shape().circle(sunC, sunR);
    for (int i = 0; i < 5; ++i) {
        const float y = sunC.y + sunR * (0.1f + i * 0.2f);
        sun.subtract(Shape().roundedBox({sunC.x, y}, {sunR + 2, (1.5f + i * 1.4f) * u}, 0));
    }
    NeonStyle sunStyle = tube(Palette::kPink, 0, 18 * u, 0.45f);
    sunStyle.bodyAlpha = 0.85f;
    c.neonFill(sun, sunStyle,
               verticalShade({1.0f, 0.85f, 0.5f, 1}, {1.0f, 0.25f, 0.55f, 1}, sunC.y - sunR,
                             sunC.y + sunR));
    const float ground = h * 0.78f;
    // Mount Fuji with a snow line.
    const std::vector<Vec2> mountain{
        {-5.0f, ground}, {w * 0.30f, h * 0.42f}, {w * 0.37f, h * 0.4f}, {w * 0.72f, ground}};
    c.paintOver(Shape().polygon(mountain),
                verticalShade({0.1f, 0.05f, 0.18f, 1}, {0.04f, 0.02f, 0.08f, 1}, h * 0.4f, ground));
    c.neonStroke(Shape().polyline({{w * 0.23f, h * 0.5f},
                                   {w * 0.30f, h * 0.42f},
                                   {w * 0.37f, h * 0.4f},
                                   {w * 0.45f, h * 0.5f}},
                                  0),
                 tube(Palette::kWhite.mixed(Palette::kCyan, 0.4f), 1.1f * u, 6 * u, 0.45f));
    c.neonStroke(Shape().polyline({{w * 0.23f, h * 0.5f},
                                   {w * 0.27f, h * 0.53f},
                                   {w * 0.31f, h * 0.5f},
                                   {w * 0.35f, h * 0.54f},
                                   {w * 0.40f, h * 0.5f},
                                   {w * 0.45f, h * 0.5f}},
                                  0),
                 tube(Palette::kCyan, 0.6f * u, 3 * u, 0.25f));
    c.paintOver(Shape().polygon({{-5, ground}, {w + 5, ground}, {w + 5, h + 5}, {-5, h + 5}}),
                verticalShade({0.05f, 0.02f, 0.09f, 1}, {0.02f, 0.01f, 0.04f, 1}, ground, h));
    // The sun's reflection on water.
    for (int i = 0; i < 7; ++i) {
        const float y = ground + (8 + i * 14) * u;
        const float half = (110 - i * 12) * u;
        c.neonStroke(Shape().segment({sunC.x - half, y}, {sunC.x + half, y}, 0),
                     tube(Palette::kPink, 0.7f * u, 4 * u, 0.3f - i * 0.03f));
    }
    // A torii gate on the left.
    const float gx = w * 0.86f, gTop = h * 0.5f;
    Shape gate;
    gate.roundedBox({gx - 46 * u, (gTop + ground) / 2 + 10 * u}, {6 * u, (ground - gTop) / 2}, 1);
    gate.roundedBox({gx + 46 * u, (gTop + ground) / 2 + 10 * u}, {6 * u, (ground - gTop) / 2}, 1);
    gate.polygon({{gx - 80 * u, gTop - 8 * u},
                  {gx + 80 * u, gTop - 8 * u},
                  {gx + 70 * u, gTop + 6 * u},
                  {gx - 70 * u, gTop + 6 * u}});
    gate.roundedBox({gx, gTop + 30 * u}, {60 * u, 4 * u}, 1);
    c.paintOver(gate, Color{0.08f, 0.01f, 0.04f, 1});
    c.neonStroke(gate, tube(Palette::kRed, 1.0f * u, 7 * u, 0.55f));
    // Drifting blossom petals.
    for (int i = 0; i < 40; ++i) {
        const Vec2 p{rng.uniform(0, w), rng.uniform(0.05f, 0.95f) * h};
        c.radialGlow(p, rng.uniform(1.2f, 2.6f) * u, Palette::kPink, rng.uniform(0.3f, 0.7f));
    }
}

void BackgroundArt::paintIndustrial(Canvas& c) {
    Rng rng = Rng::forName("bg_industrial");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient({0.02f, 0.04f, 0.1f, 1}, {0.12f, 0.07f, 0.14f, 1});
    nebula(c, rng, Palette::kBlue, Palette::kOrange, 3);
    starField(c, rng, 60, 0.4f);
    c.radialGlow({w * 0.5f, h * 0.85f}, 200 * u, Palette::kOrange, 0.12f);
    // Big slow gears in the back.
    const auto gear = [&](Vec2 centre, float r, int teeth, Color col) {
        Shape g = Shape().circle(centre, r);
        for (int i = 0; i < teeth; ++i) {
            const float a = 2 * kPi * i / teeth;
            const Vec2 d = Vec2::polar(1, a), n{-d.y, d.x};
            const float tw = r * 0.14f;
            g.polygon(
                {centre + d * (r - 2) + n * tw, centre + d * (r + r * 0.18f) + n * (tw * 0.7f),
                 centre + d * (r + r * 0.18f) - n * (tw * 0.7f), centre + d * (r - 2) - n * tw});
        }
        g.subtract(Shape().circle(centre, r * 0.35f));
        c.paintOver(g, Color{0.05f, 0.05f, 0.12f, 1});
        c.neonStroke(g, tube(col, 0.9f * u, 5 * u, 0.3f));
    };
    gear({w * 0.18f, h * 0.34f}, 70 * u, 12, Palette::kOrange.scaled(0.8f));
    gear({w * 0.3f, h * 0.2f}, 40 * u, 9, Palette::kBlue);
    gear({w * 0.82f, h * 0.3f}, 55 * u, 10, Palette::kBlue);
    // Factory: saw-tooth halls and chimneys.
    const float ground = h * 0.8f;
    std::vector<Vec2> roof{{-5, h + 5}, {-5, ground - 60 * u}};
    for (float x = 0; x < w * 0.55f; x += 70 * u) {
        roof.push_back({x, ground - 60 * u});
        roof.push_back({x + 50 * u, ground - 100 * u});
        roof.push_back({x + 50 * u, ground - 60 * u});
    }
    roof.push_back({w * 0.55f, ground - 60 * u});
    roof.push_back({w * 0.55f, ground - 130 * u});
    roof.push_back({w + 5, ground - 130 * u});
    roof.push_back({w + 5, h + 5});
    c.paintOver(Shape().polygon(roof), Color{0.025f, 0.025f, 0.06f, 1});
    c.neonStroke(Shape().polyline(std::vector<Vec2>(roof.begin() + 1, roof.end() - 1), 0),
                 tube(Palette::kOrange, 0.9f * u, 5 * u, 0.35f));
    for (const float x : {0.62f, 0.72f, 0.9f}) {
        const float top = ground - rng.uniform(230, 290) * u;
        const Shape chimney = Shape().polygon({{w * x - 14 * u, ground - 120 * u},
                                               {w * x - 10 * u, top},
                                               {w * x + 10 * u, top},
                                               {w * x + 14 * u, ground - 120 * u}});
        c.paintOver(chimney, Color{0.03f, 0.03f, 0.07f, 1});
        c.neonStroke(
            Shape().segment({w * x - 12 * u, top + 12 * u}, {w * x + 12 * u, top + 12 * u}, 0),
            tube(Palette::kRed, 1.4f * u, 4 * u, 0.5f));
        // Smoke drifting off to the right.
        for (int i = 0; i < 5; ++i) {
            const Vec2 p{w * x + (10 + i * 22) * u, top - (12 + i * 16) * u};
            const float r = (12 + i * 6) * u;
            c.paintOver(Shape().circle(p, r), Color{0.16f, 0.12f, 0.22f, 0.5f - i * 0.08f});
        }
    }
    // A pipe run with warning lights along the ground.
    Shape pipe;
    pipe.polyline({{-5, ground - 20 * u},
                   {w * 0.4f, ground - 20 * u},
                   {w * 0.45f, ground - 45 * u},
                   {w + 5, ground - 45 * u}},
                  6 * u);
    c.paintOver(pipe, Color{0.05f, 0.05f, 0.1f, 1});
    c.neonStroke(pipe, tube(Palette::kCyan, 0.7f * u, 3 * u, 0.3f));
    for (int i = 0; i < 8; ++i) {
        c.radialGlow({w * (0.06f + i * 0.12f), ground - 75 * u}, 4 * u, Palette::kOrange, 0.8f);
    }
}

void BackgroundArt::paintChallenges(Canvas& c) {
    Rng rng = Rng::forName("bg_challenges");
    const float u = unitOf(c), w = c.width(), h = c.height();
    c.verticalGradient({0.04f, 0.02f, 0.12f, 1}, {0.16f, 0.03f, 0.2f, 1});
    // Light beams fanning up from below.
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.1f + i * 0.2f);
        NeonStyle beam = tube(i % 2 ? Palette::kMagenta : Palette::kCyan, 0, 30 * u, 0.03f);
        beam.bodyAlpha = 0.05f;
        beam.whiteness = 0.0f;
        const float lean = (i - 2) * 120 * u;
        c.neonFill(Shape().polygon({{x - 20 * u, h + 5},
                                    {x + 20 * u, h + 5},
                                    {x + lean + 90 * u, -5},
                                    {x + lean - 90 * u, -5}}),
                   beam);
    }
    starField(c, rng, 70, 1.0f);
    // A honeycomb of faint neon hexagons, brighter towards the middle.
    const float r = 42 * u;
    const float dx = r * std::sqrt(3.0f), dy = r * 1.5f;
    const Vec2 mid{w * 0.5f, h * 0.45f};
    for (int row = -1; row * dy < h + r; ++row) {
        for (int col = -1; col * dx < w + dx; ++col) {
            const Vec2 centre{col * dx + (row % 2 ? dx / 2 : 0), row * dy};
            std::vector<Vec2> pts;
            for (int k = 0; k < 6; ++k)
                pts.push_back(centre + Vec2::polar(r - 3 * u, kPi / 6 + k * kPi / 3));
            const float near = std::clamp(1.0f - (centre - mid).length() / (w * 0.6f), 0.0f, 1.0f);
            const Color tint =
                Palette::kViolet.mixed(Palette::kCyan, near * 0.5f).withAlpha(0.3f + 0.3f * near);
            c.neonStroke(Shape().polyline(pts, 0, true),
                         tube(tint, 0.6f * u, 3 * u, 0.12f + 0.15f * near));
        }
    }
    for (int i = 0; i < 10; ++i) {
        const Vec2 p{rng.uniform(0, w), rng.uniform(0, h)};
        c.radialGlow(p, rng.uniform(25, 60) * u, i % 2 ? Palette::kCyan : Palette::kMagenta, 0.1f);
    }
    c.neonStroke(Shape().circle(mid, 150 * u), tube(Palette::kMagenta, 1.2f * u, 10 * u, 0.3f));
    c.neonStroke(Shape().circle(mid, 120 * u), tube(Palette::kCyan, 0.8f * u, 6 * u, 0.2f));
}

}  // namespace brasvel
