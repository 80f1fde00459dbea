// Sprite painters. Geometry is mostly written in unit space (about -1..1) and mapped
// into the picture with Shape::transformed, so sizes can change in one place.
#include "tools/make_assets/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/make_assets/Palette.h"
#include "tools/make_assets/Rng.h"

namespace brasvel {

namespace {

// Single-precision pi, so that the angle arithmetic below stays in float.
constexpr float kPi = std::numbers::pi_v<float>;

// Ramps from 0 at e0 to 1 at e1 and stays flat outside that range. The two edges must differ,
// because their difference is the divisor. With edges 0.35 and 0.6, an input of 0.475 gives t =
// 0.5 and a result of 0.5.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    // The cubic has zero slope at both ends, so a blend built on it starts and stops without a
    // visible crease, which a plain linear ramp would show.
    return t * t * (3 - 2 * t);
}

// Pattern of a ball skin: 0 shows the base glow, 1 the accent colour. Takes the
// point in ball units (the rim is at length 1).
using Pattern = std::function<float(Vec2)>;

// The glowing ball: a white-hot middle turning into the hue at the rim, a soft
// halo, and the skin's pattern laid over the body.
void paintBall(Canvas& canvas, Vec2 c, float radius, Color color, Color accent,
               const Pattern& pattern, float accentStrength = 0.85f) {
    // Centre and radius are in pixels here. The body is shaded per point by the callback below,
    // and the pattern never changes the outline, so differently patterned balls of one radius
    // share one silhouette.
    const Shape ball = Shape().circle(c, radius);
    NeonStyle style;
    style.color = color;
    // The halo grows with the ball: a radius of 30 gives a glow radius of 12.6 pixels.
    style.glowRadius = radius * 0.42f;
    style.glowStrength = 0.75f;
    canvas.neonFill(ball, style, [&](Vec2 p) {
        // The callback receives picture coordinates, so this undoes the placement and hands the
        // pattern a point whose length is 1 at the rim whatever the pixel radius.
        const Vec2 u = (p - c) * (1.0f / radius);
        const float t = u.length();
        // Bright core, saturated body, slightly lifted rim like a glass sphere.
        Color body = Palette::kWhite.mixed(color, smoothstep(0.05f, 0.8f, t));
        // Lifts just the outer band, starting at 82 percent of the radius. The pattern is mixed in
        // afterwards and therefore covers this rim light too.
        body = body.whitened(0.25f * smoothstep(0.82f, 1.0f, t));
        // An empty pattern means a plain ball and has to be tested first, since calling an empty
        // std::function throws. The clamp lets a pattern overshoot 0..1 harmlessly, and
        // accentStrength keeps some of the body shading visible under a full accent.
        if (pattern) body = body.mixed(accent, std::clamp(pattern(u), 0.0f, 1.0f) * accentStrength);
        return body;
    });
    // The highlight goes on last so that the pattern can't cover it. Its offset is up and to the
    // left, because y grows downwards in these pictures.
    canvas.radialGlow(c + Vec2{-0.38f * radius, -0.4f * radius}, radius * 0.12f, Palette::kWhite,
                      0.55f);
}

// Gives a band centred on radius `at`. It is full up to 60 percent of `width` away and gone at
// `width`: for 0.62 and 0.1 the accent is solid from 0.56 to 0.68 and ends at 0.52 and 0.72. The
// values are captured by copy because the returned function outlives this call's parameters.
Pattern ringPattern(float at, float width) {
    return
        [=](Vec2 u) { return 1.0f - smoothstep(width * 0.6f, width, std::fabs(u.length() - at)); };
}

// A closed polygon in unit space, rounded by `round` units.
Shape unitPolygon(std::vector<Vec2> pts, Vec2 centre, float scale, float round = 0.0f) {
    // The points arrive by value so that callers can pass a braced list, which is then moved into
    // the shape.
    Shape s;
    s.polygon(std::move(pts));
    // Rounding comes before the transform, so it is measured in units and scales with the figure:
    // 0.03 at a scale of 38 is about 1.1 pixels. After the transform the same number would be a
    // fraction of a pixel. Zero or negative values leave the corners sharp.
    if (round > 0) s.offset(round);
    return s.transformed(centre, scale);
}

// Joins two circles and a downward triangle. The circle centres lie 0.5 from the axis with radius
// 0.52, so they just overlap and leave no slit in the middle. Position and size are applied to
// each point here, so the result is in the caller's own units and needs no further transform.
Shape heart(Vec2 c, float size) {
    Shape s;
    s.circle(c + Vec2{-0.5f, -0.25f} * size, 0.52f * size);
    s.circle(c + Vec2{0.5f, -0.25f} * size, 0.52f * size);
    s.polygon({c + Vec2{-0.98f, 0.0f} * size, c + Vec2{0.98f, 0.0f} * size,
               c + Vec2{0.0f, 1.05f} * size});
    return s;
}

}  // namespace

// Runs the painters one after another. Each builds its own canvases and shares just out_ with the
// rest, so none relies on pixels left by an earlier one. The painters are private, so a new one
// produces nothing until it is called here.
void SpriteArt::makeAll() {
    character();
    skins();
    ghost();
    inkAndParticles();
    particleSheet();
    stars();
    coin();
    powerUps();
    spikes();
    tower();
    ufo();
    balloon();
    pharaoh();
    dragon();
    smoke();
    finish();
    block();
    lamps();
    flare();
}

void SpriteArt::character() {
    Canvas c(128, 128);
    // With an empty pattern the accent colour has no effect. The arguments match the first entry
    // in skins(), so the default character and skin00 are painted alike.
    paintBall(c, {64, 64}, 30, Palette::kCyan, Palette::kWhite, {});
    out_.savePicture(c, "character");
}

void SpriteArt::skins() {
    // One row of the skin table. The pattern is stored as a function so that plain, parameterised
    // and custom looks fit the same list.
    struct SkinLook {
        Color color;
        Color accent;
        Pattern pattern;
    };
    // The sum x + y is constant along a diagonal, which turns the sine into slanted bands. Taking
    // the absolute value makes both half-waves count, so a band repeats every pi / 5, about 0.63,
    // of that sum.
    const Pattern stripes = [](Vec2 u) {
        return smoothstep(0.35f, 0.6f, std::fabs(std::sin((u.x + u.y) * 5.0f)));
    };
    const Pattern dots = [](Vec2 u) {
        // Scaling by 2.6 makes grid cells one unit wide, and subtracting the rounded value gives
        // the offset to the nearest grid point. One dot therefore sits at the ball's centre and
        // the others about 0.38 radii apart.
        const float gx = u.x * 2.6f, gy = u.y * 2.6f;
        const float dx = gx - std::round(gx), dy = gy - std::round(gy);
        // These limits are in cell units, so a dot is solid to about 0.07 of the ball's radius and
        // gone at 0.1.
        return 1.0f - smoothstep(0.18f, 0.26f, std::sqrt(dx * dx + dy * dy));
    };
    const Pattern starInside = [](Vec2 u) {
        const Shape s = Shape().star({0, 0}, 5, 0.62f, 0.26f);
        // The distance is signed, negative inside the star, so the accent is full inside and fades
        // from 0.02 within the outline to 0.04 beyond it.
        return 1.0f - smoothstep(-0.02f, 0.04f, s.distance(u));
    };
    const Pattern doubleRing = [](Vec2 u) {
        const float t = u.length();
        // Taking the larger of the two bands, not their sum, keeps the result within 0..1. They
        // cover 0.37 to 0.53 and 0.67 to 0.83, so a gap of base colour stays between them.
        return std::max(1.0f - smoothstep(0.04f, 0.08f, std::fabs(t - 0.45f)),
                        1.0f - smoothstep(0.04f, 0.08f, std::fabs(t - 0.75f)));
    };
    const Pattern spiral = [](Vec2 u) {
        const float a = std::atan2(u.y, u.x);
        // The angle factor gives two arms, and the radius term twists them. The factor must stay a
        // whole number: atan2 jumps by a full turn on the left side, and only a whole multiple of
        // that leaves the sine unbroken there.
        return smoothstep(0.3f, 0.7f, std::sin(a * 2.0f + u.length() * 9.0f));
    };
    const Pattern sectors = [](Vec2 u) {
        // Shifts the range of atan2 from -pi..pi to 0..2 pi, so the sector index below can't be
        // negative and % 2 alternates evenly.
        const float a = std::atan2(u.y, u.x) + kPi;
        const int sector = static_cast<int>(a / (kPi / 4)) % 2;
        // Eight wedges of 45 degrees, with the even ones accented. The middle quarter of the
        // radius stays plain, where the wedges would otherwise converge to a point.
        return sector == 0 && u.length() > 0.25f ? 1.0f : 0.0f;
    };
    const Pattern eye = [](Vec2 u) {
        // The pupil is shifted 0.12 to the right of the ball's centre, which makes the eye look
        // sideways.
        const float pupil = (u - Vec2{0.12f, 0.0f}).length();
        return 1.0f - smoothstep(0.26f, 0.32f, pupil);
    };
    const Pattern moon = [](Vec2 u) {
        // The crescent is one soft disc multiplied by the inverse of a smaller one shifted right
        // and up. What remains is thickest at the lower left, and both edges stay soft.
        const float inDisc = 1.0f - smoothstep(0.5f, 0.56f, (u - Vec2{-0.08f, 0.0f}).length());
        const float cut = 1.0f - smoothstep(0.42f, 0.48f, (u - Vec2{0.16f, -0.1f}).length());
        return inDisc * (1.0f - cut);
    };
    const Pattern heartInside = [](Vec2 u) {
        // The heart is placed slightly high because its tip reaches further from its origin than
        // its lobes do. At size 0.42 it spans about -0.37 to 0.39 vertically, close to the middle
        // of the ball.
        return 1.0f - smoothstep(-0.02f, 0.04f, heart({0, -0.05f}, 0.42f).distance(u));
    };
    // An entry's position becomes the number in its picture's name, and index 11 is tied to the
    // rainbow branch below. Inserting or reordering entries would give existing names a different
    // look, so new ones belong at the end.
    const std::vector<SkinLook> looks = {
        {Palette::kCyan, Palette::kWhite, {}},
        {Palette::kMagenta, Palette::kWhite, ringPattern(0.62f, 0.1f)},
        {Palette::kGold, Palette::kOrange, stripes},
        {Palette::kGreen, Color{0.05f, 0.35f, 0.2f, 1}, dots},
        {Palette::kRed, Palette::kStarYellow, starInside},
        {Palette::kBlue, Palette::kCyan, doubleRing},
        {Palette::kViolet, Palette::kPink, spiral},
        {Palette::kOrange, Color{1.0f, 0.95f, 0.6f, 1}, sectors},
        {Palette::kPink, Color{0.12f, 0.02f, 0.15f, 1}, eye},
        {Color{0.2f, 1.0f, 0.85f, 1}, Color{0.0f, 0.25f, 0.35f, 1}, moon},
        {Color{0.75f, 0.85f, 1.0f, 1}, Palette::kRed, heartInside},
        {Palette::kMagenta, Palette::kWhite, {}},
    };
    for (std::size_t i = 0; i < looks.size(); ++i) {
        Canvas c(128, 128);
        // paintBall takes a single hue for the body, so this skin repeats its layout by hand with
        // the same centre and radius. A change to the shared ball geometry has to be made here as
        // well.
        if (i == 11) {
            // The rainbow skin: the hue runs round the ball.
            const Shape ball = Shape().circle({64, 64}, 30);
            NeonStyle style = tube(Palette::kWhite.mixed(Palette::kViolet, 0.5f), 0, 13, 0.75f);
            c.neonFill(ball, style, [](Vec2 p) {
                const Vec2 u = (p - Vec2{64, 64}) * (1.0f / 30.0f);
                // The angle comes out between -180 and 180 degrees, so Color::hsv receives
                // negative hues for the upper half. The two ends name the same hue, which is why
                // no seam shows on the left.
                const float hue = std::atan2(u.y, u.x) * 180.0f / kPi;
                return Palette::kWhite.mixed(Color::hsv(hue, 0.85f, 1.0f),
                                             smoothstep(0.05f, 0.75f, u.length()));
            });
            // These are paintBall's highlight figures worked out for radius 30: 64 - 0.38 * 30 =
            // 52.6, 64 - 0.4 * 30 = 52 and 0.12 * 30 = 3.6.
            c.radialGlow({52.6f, 52.0f}, 3.6f, Palette::kWhite, 0.55f);
        } else {
            paintBall(c, {64, 64}, 30, looks[i].color, looks[i].accent, looks[i].pattern);
        }
        // Pads to two digits, giving skin07 and skin11, so the names sort in table order.
        const std::string name = "skin" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        out_.savePicture(c, name);
    }
}

void SpriteArt::ghost() {
    Canvas c(128, 128);
    Shape body;
    // The head's circle and the box have the same half width of 30, so the sides run straight down
    // from the widest part of the head.
    body.circle({64, 54}, 30);
    body.roundedBox({64, 76}, {30, 20}, 2);
    // Three scallops of radius 10 sit side by side and span x from 34 to 94, exactly the width of
    // the box, so the hem ends flush with the sides.
    for (float x : {44.0f, 64.0f, 84.0f}) body.circle({x, 94}, 10);
    Shape eyes;
    eyes.ellipse({53, 54}, 5.5f, 8, 24).ellipse({75, 54}, 5.5f, 8, 24);
    // The eyes are cut out instead of painted, so the background shows through them. Fill and
    // stroke below both use the cut shape.
    body.subtract(eyes);
    const Color ice{0.7f, 0.86f, 1.0f, 1.0f};
    NeonStyle style = tube(ice, 0, 10, 0.45f);
    // A partly transparent body, with the stroke added afterwards to keep the outline readable.
    style.bodyAlpha = 0.45f;
    style.whiteness = 0.45f;
    c.neonFill(body, style);
    c.neonStroke(body, tube(ice, 1.4f, 5, 0.5f));
    out_.savePicture(c, "ghost");
}

void SpriteArt::inkAndParticles() {
    {
        // The ink strip runs along x and tiles there; only its cross-section varies.
        Canvas c(128, 32);
        NeonStyle s = tube(Palette::kWhite, 5.5f, 3.2f, 0.6f);
        s.whiteness = 1.0f;
        // The segment overshoots the 128 pixel width by 40 on each side. Its ends and their glow
        // fall outside the canvas, so the left and right edges match when the strip repeats.
        c.neonStroke(Shape().segment({-40, 16}, {168, 16}, 0), s);
        out_.savePicture(c, "line", AssetFolder::Finish::AsIs);
    }
    {
        Canvas c(64, 64);
        c.radialGlow({32, 32}, 9, Palette::kWhite, 0.9f);
        c.neonFill(Shape().circle({32, 32}, 4), tube(Palette::kWhite, 0, 3, 0.6f));
        out_.savePicture(c, "pentip");
    }
    {
        Canvas c(64, 64);
        c.radialGlow({32, 32}, 13.0f, Palette::kWhite, 1.0f);
        out_.savePicture(c, "particle");
    }
    {
        Canvas c(64, 64);
        NeonStyle s = tube(Palette::kWhite, 0, 2.5f, 0.7f);
        s.whiteness = 1.0f;
        // Two four-pointed stars, the second turned by 45 degrees and less than half as long, make
        // long main rays with short ones between them.
        c.neonFill(Shape().star({32, 32}, 4, 28, 3.2f), s);
        c.neonFill(Shape().star({32, 32}, 4, 13, 2.5f, kPi / 4), s);
        c.radialGlow({32, 32}, 5, Palette::kWhite, 0.8f);
        out_.savePicture(c, "spark");
    }
}

void SpriteArt::particleSheet() {
    // 16 frames of a sparkle burst, row by row: a flash that opens into a ring and
    // fades while a small star turns.
    Canvas sheet(256, 256);
    for (int i = 0; i < 16; ++i) {
        // Dividing by 15, not 16, makes the last frame reach t = 1 exactly. There fade is 0, so
        // the burst has gone completely when the sheet ends.
        const float t = i / 15.0f;
        // Each frame gets a canvas of its own, so a wide glow is cut off at the cell and can't
        // spill into its neighbour on the sheet.
        Canvas f(64, 64);
        const Vec2 c{32, 32};
        const float fade = 1.0f - t;
        f.radialGlow(c, 4.0f + 7.0f * (1 - t), Palette::kWhite, 1.1f * fade * fade);
        NeonStyle ring = tube(Palette::kWhite, 1.2f * fade + 0.3f, 2.5f, 0.6f * fade);
        ring.color.a = fade;
        // The square root makes the ring leap out and then slow down: at t = 0.25 its radius is
        // already 15, half the way from 4 to 26.
        f.neonStroke(Shape().circle(c, 4.0f + 22.0f * std::sqrt(t)), ring);
        NeonStyle star = tube(Palette::kWhite, 0, 2, 0.6f * fade);
        star.bodyAlpha = fade;
        // The sine swells the star from 6 to 16 at mid-burst and back again. It turns by pi
        // overall, and as a four-pointed star repeats every quarter turn, it ends in the pose it
        // started in.
        f.neonFill(Shape().star(c, 4, 6.0f + 10.0f * std::sin(t * kPi), 1.5f, t * kPi), star);
        // Clears the frame's edge before it is placed, so neighbouring cells don't bleed into each
        // other when the sheet is sampled with filtering.
        f.fadeBorders(2.0f);
        // Column is the remainder and row the quotient, so frame 6 lands at (128, 64). Four cells
        // of 64 fill the 256 pixel side exactly.
        sheet.addCanvas(f, (i % 4) * 64, (i / 4) * 64);
    }
    out_.savePicture(sheet, "particle_sheet");
}

void SpriteArt::stars() {
    const Vec2 c{64, 66};
    // One outline serves all three pictures, so the full and empty stars line up when one replaces
    // the other. The offset is applied in unit space and becomes 0.06 * 60 = 3.6 pixels of
    // rounding.
    const Shape star = Shape().star({0, 0}, 5, 0.74f, 0.31f).offset(0.06f).transformed(c, 60);
    {
        Canvas canvas(128, 128);
        NeonStyle s = tube(Palette::kStarYellow, 0, 10, 0.8f);
        canvas.neonFill(star, s, [&](Vec2 p) {
            return Palette::kWhite.mixed(Palette::kStarYellow, smoothstep(4, 34, (p - c).length()));
        });
        canvas.neonStroke(star, tube(Palette::kStarYellow, 1.6f, 4, 0.5f));
        out_.savePicture(canvas, "star");
    }
    {
        // The UI star: deeper gold body with a bright rim and a glint.
        Canvas canvas(128, 128);
        NeonStyle s = tube(Palette::kGold, 0, 9, 0.7f);
        // The gradient is centred up and left of the star's middle, near the glint added below, so
        // both suggest light from the same side.
        canvas.neonFill(star, s, [&](Vec2 p) {
            const float t = smoothstep(0, 38, (p - Vec2{56, 52}).length());
            return Color{1.0f, 0.97f, 0.6f, 1}.mixed(Palette::kGold, t);
        });
        canvas.neonStroke(star, tube(Palette::kStarYellow, 2.2f, 3, 0.6f));
        canvas.neonFill(Shape().star({46, 44}, 4, 11, 1.6f), tube(Palette::kWhite, 0, 2, 0.5f));
        out_.savePicture(canvas, "star_full");
    }
    {
        Canvas canvas(128, 128);
        // paintOver lays down a dark, partly transparent body without the halo that neonFill adds,
        // so the empty star looks unlit.
        canvas.paintOver(star, Palette::kPanel.withAlpha(0.7f));
        canvas.neonStroke(star, tube(Palette::kDim, 2.2f, 4, 0.35f));
        out_.savePicture(canvas, "star_empty");
    }
}

void SpriteArt::coin() {
    Canvas canvas(128, 128);
    const Vec2 c{64, 64};
    const Shape disc = Shape().circle(c, 40);
    canvas.neonFill(disc, tube(Palette::kGold, 0, 10, 0.7f), [&](Vec2 p) {
        const float t = smoothstep(0, 44, (p - Vec2{56, 54}).length());
        return Color{1.0f, 0.96f, 0.55f, 1}.mixed(Color{1.0f, 0.6f, 0.1f, 1}, t);
    });
    // Growing and shrinking the same circle by 2 gives discs of radius 31 and 27. Their difference
    // is an engraved ring 4 pixels wide, centred on radius 29.
    canvas.paintOver(
        Shape().circle(c, 29).offset(2.0f).subtract(Shape().circle(c, 29).offset(-2.0f)),
        Color{0.85f, 0.45f, 0.05f, 0.9f});
    canvas.paintOver(unitPolygon({{0, -0.5f}, {0.28f, 0}, {0, 0.5f}, {-0.28f, 0}}, c, 34),
                     Color{0.9f, 0.5f, 0.05f, 0.85f});
    canvas.neonStroke(disc, tube(Color{1.0f, 0.9f, 0.45f, 1}, 1.8f, 3, 0.5f));
    canvas.neonFill(Shape().star({48, 44}, 4, 9, 1.4f), tube(Palette::kWhite, 0, 2, 0.5f));
    out_.savePicture(canvas, "coin");
}

void SpriteArt::powerUps() {
    struct PowerUp {
        const char* name;
        Color color;
        // Draws the symbol at the given centre, in picture pixels. It runs after the badge is
        // painted, so it appears on top.
        std::function<void(Canvas&, Vec2, Color)> glyph;
    };
    // Shared by the symbols so that they have the same glow and whiteness. A lambda that needs a
    // variation changes its own returned copy.
    const auto glyphStyle = [](Color color) {
        NeonStyle s = tube(color, 0, 5, 0.9f);
        s.whiteness = 0.7f;
        return s;
    };
    // The lambdas refer to glyphStyle by reference, so this list must not outlive the call. It is
    // consumed by the loop below.
    const std::vector<PowerUp> all = {
        {"powerup_speed", Palette::kOrange,
         [&](Canvas& cv, Vec2 c, Color col) {
             cv.neonFill(unitPolygon({{0.18f, -0.78f},
                                      {-0.42f, 0.1f},
                                      {-0.04f, 0.1f},
                                      {-0.2f, 0.78f},
                                      {0.44f, -0.14f},
                                      {0.05f, -0.14f}},
                                     c, 38, 0.03f),
                         glyphStyle(col));
         }},
        {"powerup_slowmotion", Palette::kCyan,
         [&](Canvas& cv, Vec2 c, Color col) {
             Shape glass;
             // The outline is closed by the final argument. It crosses from side to side through a
             // waist 0.14 units wide, which forms both bulbs in one stroke.
             glass.polyline({{-0.42f, -0.68f},
                             {0.42f, -0.68f},
                             {0.07f, 0.0f},
                             {0.42f, 0.68f},
                             {-0.42f, 0.68f},
                             {-0.07f, 0.0f}},
                            0.05f, true);
             glass.segment({-0.55f, -0.7f}, {0.55f, -0.7f}, 0.07f);
             glass.segment({-0.55f, 0.7f}, {0.55f, 0.7f}, 0.07f);
             cv.neonFill(glass.transformed(c, 38), glyphStyle(col));
             // The sand heaped in the lower bulb points up, and the remainder in the upper bulb,
             // drawn next, points down towards the waist.
             cv.neonFill(unitPolygon({{-0.28f, 0.6f}, {0.28f, 0.6f}, {0.0f, 0.22f}}, c, 38, 0.02f),
                         glyphStyle(col));
             cv.neonFill(
                 unitPolygon({{-0.2f, -0.56f}, {0.2f, -0.56f}, {0.0f, -0.3f}}, c, 38, 0.02f),
                 glyphStyle(col));
         }},
        {"powerup_magnet", Palette::kRed,
         [&](Canvas& cv, Vec2 c, Color col) {
             Shape u;
             // With y pointing down, angles 0 to pi trace the lower half of the circle, so the
             // magnet opens upwards. The arc ends at x = -0.36 and 0.36, y = 0.02, exactly where
             // the two arms begin.
             u.arc({0, 0.02f}, 0.36f, 0, kPi, 0.16f);
             u.segment({-0.36f, 0.02f}, {-0.36f, -0.4f}, 0.16f);
             u.segment({0.36f, 0.02f}, {0.36f, -0.4f}, 0.16f);
             cv.neonFill(u.transformed(c, 40), glyphStyle(col));
             Shape tips;
             tips.roundedBox({-0.36f, -0.56f}, {0.16f, 0.11f}, 0.03f);
             tips.roundedBox({0.36f, -0.56f}, {0.16f, 0.11f}, 0.03f);
             // The tips are drawn separately and after the arms, because they need white and have
             // to cover the arms' ends.
             cv.neonFill(tips.transformed(c, 40), glyphStyle(Palette::kWhite));
         }},
        {"powerup_invincibility", Palette::kGreen,
         [&](Canvas& cv, Vec2 c, Color col) {
             const Shape shield = unitPolygon({{0.0f, -0.74f},
                                               {0.56f, -0.5f},
                                               {0.5f, 0.14f},
                                               {0.0f, 0.74f},
                                               {-0.5f, 0.14f},
                                               {-0.56f, -0.5f}},
                                              c, 38, 0.05f);
             NeonStyle body = glyphStyle(col);
             // Thins the shield's fill so that the white check mark drawn over it stands out.
             body.bodyAlpha = 0.45f;
             cv.neonFill(shield, body);
             cv.neonStroke(shield, tube(col, 2.2f, 3, 0.6f));
             Shape check;
             check.polyline({{-0.26f, 0.0f}, {-0.06f, 0.22f}, {0.3f, -0.22f}}, 0.07f);
             cv.neonFill(check.transformed(c, 38), glyphStyle(Palette::kWhite));
         }},
    };
    for (const PowerUp& p : all) {
        Canvas canvas(128, 128);
        const Vec2 c{64, 64};
        // Layers go from back to front: the dark plate, its coloured ring, then the symbol. The
        // plate keeps the symbol legible on a bright background.
        canvas.paintOver(Shape().circle(c, 44), Palette::kPanel.withAlpha(0.75f));
        canvas.neonStroke(Shape().circle(c, 44), tube(p.color, 2.6f, 6, 0.75f));
        p.glyph(canvas, c, p.color);
        out_.savePicture(canvas, p.name);
    }
}

void SpriteArt::spikes() {
    Canvas canvas(256, 128);
    Shape s;
    for (int i = 0; i < 4; ++i) {
        // The tips stand at x = 38, 98, 158 and 218. Each spike is 52 wide, so the row runs from
        // 12 to 244, the same extent as the base bar below.
        const float x = i * 60.0f + 38.0f;
        s.polygon({{x - 26, 112}, {x, 22}, {x + 26, 112}});
    }
    s.roundedBox({128, 112}, {116, 7}, 4);
    // Applied once all the parts are joined, so spikes and bar are rounded as one outline. No
    // transform follows, so the 1.5 is in pixels.
    s.offset(1.5f);
    canvas.neonObject(s, Palette::kRed, 0.5f, 2.0f, 9);
    out_.savePicture(canvas, "enemy_spikes");
}

void SpriteArt::tower() {
    Canvas canvas(128, 256);
    const Color steel{0.45f, 0.55f, 1.0f, 1};
    Shape frame;
    frame.polyline({{26, 246}, {54, 78}, {74, 78}, {102, 246}}, 1.6f);
    // Cross braces zig-zag between the two legs.
    const auto legX = [](float y, bool left) {
        // Finds how far up the leg a height lies, 0 at the foot and 1 at the top, and interpolates
        // x along the same endpoints as the frame's outline. At y = 162, t is 0.5 and the legs are
        // at 40 and 88. Moving the frame's legs means changing these numbers too.
        const float t = (246 - y) / (246 - 78);
        return left ? 26 + (54 - 26) * t : 102 - (102 - 74) * t;
    };
    std::vector<Vec2> zig;
    for (int i = 0; i <= 6; ++i) {
        // Heights run from 240 up to 84 in steps of 26, and even and odd steps choose opposite
        // legs, so each brace starts where the last one ended.
        const float y = 240 - i * 26.0f;
        zig.push_back({legX(y, i % 2 == 0), y});
    }
    frame.polyline(zig, 1.1f);
    frame.segment({20, 98}, {108, 98}, 1.6f);
    frame.segment({34, 98}, {54, 78}, 1.1f);
    frame.segment({94, 98}, {74, 78}, 1.1f);
    frame.segment({64, 78}, {64, 58}, 1.6f);
    canvas.neonFill(frame, tube(steel, 0, 5, 0.6f));
    // The charged orb and its arcs.
    const Color spark{0.55f, 0.95f, 1.0f, 1};
    canvas.radialGlow({64, 46}, 16, spark, 0.7f);
    canvas.neonFill(Shape().circle({64, 46}, 11), tube(spark, 0, 6, 0.8f));
    // The generator is created here from a fixed name, so random draws in other painters can't
    // alter these bolts. Within the loop the order of draws matters: an extra draw shifts every
    // later bend.
    Rng rng = Rng::forName("enemy_tower");
    for (int arm = 0; arm < 4; ++arm) {
        // The four arms cover the combinations of left and right with up and down: the first two
        // go left, and even ones rise to y = 20 while odd ones drop to 92.
        const float dir = arm < 2 ? -1.0f : 1.0f;
        const float endY = arm % 2 == 0 ? 20.0f : 92.0f;
        std::vector<Vec2> bolt{{64 + dir * 10, 46}};
        for (int k = 1; k <= 5; ++k) {
            const float t = k / 5.0f;
            // Only the four inner points are jittered. The last has k = 5 and t = 1, so it lands
            // exactly on endY, 52 pixels to the side of the orb's centre.
            bolt.push_back({64 + dir * (10 + 42 * t),
                            46 + (endY - 46) * t + (k < 5 ? rng.uniform(-7, 7) : 0)});
        }
        canvas.neonStroke(Shape().polyline(bolt, 0), tube(spark, 1.0f, 4, 0.8f));
    }
    out_.savePicture(canvas, "enemy_tower");
}

void SpriteArt::ufo() {
    Canvas canvas(256, 256);
    // The tractor beam first, faint, so the saucer sits on it.
    NeonStyle beam = tube(Palette::kGreen, 0, 8, 0.15f);
    beam.bodyAlpha = 0.16f;
    beam.whiteness = 0.2f;
    // The beam's top edge lies at y = 150, inside the saucer's span of 108 to 160, so the saucer
    // hides where it starts.
    canvas.neonFill(Shape().polygon({{104, 150}, {152, 150}, {206, 240}, {50, 240}}), beam);
    Shape dome = Shape().circle({128, 122}, 44);
    // The box starts at y = 122, the circle's centre, and is wider than the circle, so it removes
    // the whole lower half. The saucer drawn later covers the flat cut.
    dome.subtract(Shape().roundedBox({128, 170}, {60, 48}, 0));
    NeonStyle glass = tube(Palette::kCyan, 0, 6, 0.4f);
    glass.bodyAlpha = 0.35f;
    glass.whiteness = 0.3f;
    canvas.neonFill(dome, glass);
    canvas.neonStroke(dome, tube(Palette::kCyan, 1.6f, 4, 0.6f));
    const Shape saucer = Shape().ellipse({128, 134}, 108, 26);
    canvas.neonObject(saucer, Palette::kGreen, 0.55f, 2.2f, 9);
    for (int i = 0; i < 5; ++i) {
        // Five lights 32 apart run from 64 to 192, which centres the row on the saucer's x of 128.
        const float x = 64 + i * 32.0f;
        canvas.neonFill(Shape().circle({x, 138}, 5), tube(Palette::kStarYellow, 0, 4, 0.8f));
    }
    out_.savePicture(canvas, "enemy_ufo");
}

void SpriteArt::balloon() {
    Canvas canvas(256, 256);
    std::vector<Vec2> egg;
    // Stops short of a full turn because the polygon closes itself; going on to 72 would repeat
    // the first point.
    for (int i = 0; i < 72; ++i) {
        const float a = 2 * kPi * i / 72;
        // The sine is positive in the lower half only, since y points down, so just that half is
        // pinched. At 45 degrees the factor is about 0.86, bringing the side in from 43.8 to 37.6
        // pixels and giving the egg its tapered bottom.
        const float narrow = 1.0f - 0.2f * std::max(std::sin(a), 0.0f);
        egg.push_back({128 + 62 * std::cos(a) * narrow, 100 + 76 * std::sin(a)});
    }
    const Shape body = Shape().polygon(egg);
    const Color pink{1.0f, 0.35f, 0.55f, 1};
    canvas.neonFill(body, tube(pink, 0, 10, 0.55f), [](Vec2 p) {
        const float t = smoothstep(0, 90, (p - Vec2{104, 70}).length());
        return Color{1.0f, 0.85f, 0.9f, 1}.mixed(Color{1.0f, 0.25f, 0.5f, 1}, t);
    });
    canvas.neonStroke(body, tube(pink, 1.6f, 4, 0.5f));
    // Angles between pi and 1.5 pi lie at the upper left, so this arc reads as a reflection on
    // that side.
    canvas.neonStroke(Shape().arc({128, 100}, 48, kPi * 1.08f, kPi * 1.38f, 0),
                      tube(Palette::kWhite, 3.0f, 4, 0.4f));
    // The knot's tip at y = 174 reaches just above the balloon's lowest point at 176, so the two
    // join without a gap.
    canvas.neonFill(Shape().polygon({{128, 174}, {117, 188}, {139, 188}}).offset(1.5f),
                    tube(pink, 0, 4, 0.6f));
    std::vector<Vec2> string;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        // One whole sine period brings the string back to x = 128 at both ends. It starts at y =
        // 188, the lower edge of the knot.
        string.push_back({128 + 7 * std::sin(t * 2 * kPi), 188 + 58 * t});
    }
    canvas.neonStroke(Shape().polyline(string, 0),
                      tube(Palette::kWhite.mixed(pink, 0.5f), 0.9f, 3, 0.4f));
    out_.savePicture(canvas, "enemy_balloon");
}

void SpriteArt::pharaoh() {
    Canvas canvas(256, 256);
    const Vec2 c{128, 132};
    const float k = 104;
    // The outline is one loop: over the crown, down the right lappet, across the notch below the
    // face and back up the left side. Each point has a mirrored partner apart from the top one, so
    // an edit to one side needs the same edit on the other.
    const Shape headdress = unitPolygon({{0.0f, -0.9f},
                                         {0.5f, -0.8f},
                                         {0.74f, -0.42f},
                                         {0.78f, 0.05f},
                                         {0.95f, 0.88f},
                                         {0.44f, 0.88f},
                                         {0.4f, 0.32f},
                                         {-0.4f, 0.32f},
                                         {-0.44f, 0.88f},
                                         {-0.95f, 0.88f},
                                         {-0.78f, 0.05f},
                                         {-0.74f, -0.42f},
                                         {-0.5f, -0.8f}},
                                        c, k, 0.02f);
    canvas.neonObject(headdress, Palette::kGold, 0.4f, 2.0f, 9);
    // Blue stripes across the lappets and the crown.
    Shape stripes;
    for (float y : {0.42f, 0.58f, 0.74f}) {
        // Straight-line estimates of the lappet's inner and outer edges at this height. With the
        // insets below, the stripe at y = 0.74 runs from about 0.47 to 0.88, inside an outer edge
        // near 0.92.
        const float inner = 0.42f + (y - 0.32f) * 0.04f, outer = 0.8f + (y - 0.05f) * 0.17f;
        stripes.segment({inner + 0.03f, y}, {outer - 0.04f, y}, 0.0f);
        stripes.segment({-inner - 0.03f, y}, {-outer + 0.04f, y}, 0.0f);
    }
    for (float x : {-0.5f, -0.25f, 0.25f, 0.5f}) {
        // The lower end is spread more than the upper, 1.25 against 0.9, so the stripes fan out
        // with the crown. They start slightly lower further from the middle, where the crown
        // slopes down.
        stripes.segment({x * 0.9f, -0.74f + std::fabs(x) * 0.1f}, {x * 1.25f, -0.36f}, 0.0f);
    }
    // The segments have no width of their own. The stroke is applied after the transform, so its
    // thickness is in pixels and doesn't change with k.
    canvas.neonStroke(stripes.transformed(c, k), tube(Palette::kBlue, 2.0f, 4, 0.6f));
    const Shape face = Shape().ellipse({0, 0.0f}, 0.36f, 0.46f).transformed(c, k);
    // The dark coat covers the headdress behind the face first, so its gold doesn't show through
    // the glowing face painted next.
    canvas.paintOver(face, Color{0.09f, 0.05f, 0.02f, 0.9f});
    canvas.neonObject(face, Palette::kGold, 0.3f, 1.8f, 6);
    canvas.neonStroke(Shape().segment({-0.4f, -0.36f}, {0.4f, -0.36f}, 0).transformed(c, k),
                      tube(Palette::kGold, 2.4f, 4, 0.6f));
    Shape eyes;
    eyes.ellipse({-0.15f, -0.1f}, 0.1f, 0.04f, 24).ellipse({0.15f, -0.1f}, 0.1f, 0.04f, 24);
    // Short strokes run outwards and slightly down from each eye, forming the drawn-out eye line.
    // They join the same shape, so they share the eyes' glow.
    eyes.segment({-0.25f, -0.1f}, {-0.33f, -0.06f}, 0.012f);
    eyes.segment({0.25f, -0.1f}, {0.33f, -0.06f}, 0.012f);
    canvas.neonFill(eyes.transformed(c, k), tube(Palette::kCyan, 0, 4, 0.8f));
    canvas.neonStroke(Shape().polyline({{-0.08f, 0.26f}, {0.08f, 0.26f}}, 0).transformed(c, k),
                      tube(Palette::kGold, 1.4f, 3, 0.5f));
    // The beard's top is at 0.62 - 0.16 = 0.46, exactly the lowest point of the face's ellipse, so
    // it hangs from the chin.
    const Shape beard = Shape().roundedBox({0, 0.62f}, {0.08f, 0.16f}, 0.05f).transformed(c, k);
    canvas.neonObject(beard, Palette::kGold, 0.5f, 1.6f, 5);
    canvas.neonFill(Shape().circle({0, -0.55f}, 0.07f).transformed(c, k),
                    tube(Palette::kRed, 0, 5, 0.7f));
    out_.savePicture(canvas, "enemy_pharaoh");
}

void SpriteArt::dragon() {
    Canvas canvas(256, 256);
    const Vec2 c{98, 122};
    const float k = 78;
    const Color scale{1.0f, 0.32f, 0.22f, 1};
    // Fire breath first, so the jaw's outline stays on top of it.
    std::vector<Vec2> upper, lower;
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        // A tongue of fire: narrow at the mouth, widest in the middle, licking to a point.
        const float half = 0.03f + 0.2f * std::sin(t * kPi);
        // The waver is multiplied by t, so it is zero at the mouth and grows towards the tip. The
        // flame stays anchored at y = 0.16, between the jaws, while its far end flickers.
        const float mid = 0.16f + 0.04f * std::sin(t * 9.0f) * t;
        upper.push_back({0.8f + t * 0.85f, mid - half});
        lower.push_back({0.8f + t * 0.85f, mid + half});
    }
    std::vector<Vec2> flameOutline(upper.begin(), upper.end());
    // The lower edge is appended backwards so that the outline makes one loop, out along the top
    // and back along the bottom. In forward order it would cross itself.
    flameOutline.insert(flameOutline.end(), lower.rbegin(), lower.rend());
    const Shape flame = Shape().polygon(flameOutline).offset(0.02f).transformed(c, k);
    NeonStyle fire = tube(Palette::kOrange, 0, 10, 0.6f);
    fire.bodyAlpha = 1.0f;
    canvas.neonFill(flame, fire, [&](Vec2 p) {
        // Recovers the position along the flame from picture coordinates: 0 at x = 160.4, where
        // the flame begins, and 1 at about 226.7, its tip. The 0.8 and 0.85 repeat the values used
        // to build the edges and have to change with them. The clamp covers points that the
        // rounding pushes past either end.
        const float t = std::clamp((p.x - (c.x + 0.8f * k)) / (0.85f * k), 0.0f, 1.0f);
        // Hot at the mouth, red and fading towards the tip.
        return Color{1.0f, 0.95f, 0.6f, 1}
            .mixed(Palette::kOrange, t)
            .mixed(Palette::kRed, t * t)
            .withAlpha(1.0f - 0.45f * t * t);
    });
    canvas.radialGlow(c + Vec2{0.95f, 0.16f} * k, 10, Palette::kStarYellow, 0.6f);
    Shape head;
    // The inward corner at (0.28, 0.1) forms the open mouth: the points before it belong to the
    // upper jaw and those after it to the lower one.
    head.polygon({{-0.62f, -0.22f},
                  {-0.2f, -0.38f},
                  {0.3f, -0.32f},
                  {0.78f, -0.16f},
                  {0.9f, -0.02f},
                  {0.84f, 0.08f},
                  {0.28f, 0.1f},
                  {0.82f, 0.2f},
                  {0.76f, 0.3f},
                  {0.2f, 0.38f},
                  {-0.3f, 0.42f},
                  {-0.7f, 0.22f}});
    head.offset(0.02f);
    // The neck sweeps down and back out of the picture.
    Shape neck;
    neck.polygon({{-0.7f, 0.0f}, {-0.35f, 0.38f}, {-0.5f, 1.6f}, {-1.0f, 1.6f}, {-0.95f, 0.4f}});
    const Shape neckPx = neck.transformed(c, k);
    const Shape headPx = head.transformed(c, k);
    // The neck is drawn before the head, and the dark coat that follows covers the part where they
    // overlap, so the head reads as being in front.
    canvas.neonObject(neckPx, scale, 0.35f, 1.8f, 7);
    canvas.paintOver(headPx, Color{0.08f, 0.02f, 0.02f, 0.85f});
    canvas.neonObject(headPx, scale, 0.45f, 2.0f, 8);
    Shape horns;
    horns.polyline({{-0.42f, -0.3f}, {-0.72f, -0.55f}, {-0.98f, -0.82f}}, 0.045f);
    horns.polyline({{-0.2f, -0.36f}, {-0.38f, -0.66f}, {-0.5f, -0.95f}}, 0.04f);
    canvas.neonFill(horns.transformed(c, k), tube(Palette::kGold, 0, 5, 0.6f));
    // Spines along the back of the neck.
    Shape spines;
    for (int i = 0; i < 4; ++i) {
        const float t = i / 3.0f;
        // The spines step down by 0.28 while their bases drift back by 0.15 over the whole run,
        // which roughly follows the sloping edge of the neck.
        const Vec2 base{-0.82f - 0.15f * t, 0.05f + 0.28f * i};
        spines.polygon(
            {base + Vec2{0.06f, -0.06f}, base + Vec2{-0.16f, 0.02f}, base + Vec2{0.02f, 0.08f}});
    }
    canvas.neonObject(spines.transformed(c, k), Palette::kOrange, 0.6f, 1.2f, 4);
    Shape teeth;
    for (int i = 0; i < 4; ++i) {
        // The teeth start at y = 0.1, along the lower edge of the upper jaw, and point down into
        // the mouth. The last ends at x = 0.79, short of the snout.
        const float x = 0.38f + i * 0.12f;
        teeth.polygon({{x, 0.1f}, {x + 0.05f, 0.1f}, {x + 0.025f, 0.17f}});
    }
    canvas.neonFill(teeth.transformed(c, k), tube(Palette::kWhite, 0, 2, 0.5f));
    canvas.neonFill(Shape().ellipse({0.08f, -0.17f}, 0.08f, 0.055f, 24).transformed(c, k),
                    tube(Palette::kStarYellow, 0, 5, 0.9f));
    canvas.neonFill(Shape().circle({0.7f, -0.1f}, 0.025f).transformed(c, k),
                    tube(Palette::kOrange, 0, 3, 0.6f));
    out_.savePicture(canvas, "enemy_dragon");
}

void SpriteArt::smoke() {
    Canvas canvas(256, 256);
    // The cloud fills the smoke's deadly box (1.7 by 1.2 of its 2.2 units, a little below the
    // middle: x 29-227, y 64-204 here) and puffs out a few pixels past its edges and corners,
    // so the ball dies where it is seen to touch the smoke and nowhere short of it.
    Shape cloud;
    cloud.roundedBox({128, 134}, {97, 68}, 22);
    cloud.circle({62, 94}, 34).circle({128, 90}, 37).circle({194, 94}, 34);
    cloud.circle({64, 178}, 30).circle({128, 180}, 32).circle({192, 178}, 30);
    cloud.circle({36, 134}, 19).circle({220, 134}, 19);
    cloud.circle({40, 74}, 15).circle({216, 74}, 15).circle({40, 194}, 15).circle({216, 194}, 15);
    canvas.neonFill(cloud, tube(Palette::kViolet, 0, 12, 0.35f), [](Vec2) {
        return Color{0, 0, 0, 0};
    });
    canvas.paintOver(cloud, [](Vec2 p) {
        const float t = smoothstep(60, 210, p.y);
        return Color{0.07f, 0.04f, 0.11f, 0.94f}.mixed(Color{0.02f, 0.01f, 0.04f, 0.96f}, t);
    });
    canvas.neonStroke(cloud, tube(Color{0.55f, 0.32f, 0.85f, 1}, 1.2f, 5, 0.45f));
    // Inner swirls hint at churning smoke.
    Shape swirls;
    swirls.arc({120, 140}, 22, kPi * 0.9f, kPi * 1.9f, 0);
    swirls.arc({170, 165}, 16, kPi * 1.2f, kPi * 2.1f, 0);
    swirls.arc({90, 178}, 14, kPi * 1.6f, kPi * 2.5f, 0);
    canvas.neonStroke(swirls, tube(Color{0.35f, 0.2f, 0.55f, 1}, 1.0f, 3, 0.3f));
    Shape eyes;
    eyes.ellipse({118, 132}, 8, 5, 24).ellipse({160, 132}, 8, 5, 24);
    canvas.neonFill(eyes, tube(Palette::kRed, 0, 6, 0.9f));
    Shape brows;
    brows.segment({106, 118}, {126, 124}, 1.6f).segment({172, 118}, {152, 124}, 1.6f);
    canvas.neonFill(brows, tube(Palette::kRed, 0, 3, 0.6f));
    out_.savePicture(canvas, "enemy_smoke");
}

void SpriteArt::finish() {
    Canvas canvas(256, 256);
    const Vec2 c{128, 128};
    canvas.radialGlow(c, 40, Palette::kGreen, 0.5f);
    NeonStyle core = tube(Palette::kGreen, 0, 14, 0.6f);
    core.bodyAlpha = 0.35f;
    canvas.neonFill(Shape().circle(c, 84), core, [&](Vec2 p) {
        return Palette::kWhite.mixed(Palette::kGreen, smoothstep(0, 84, (p - c).length()));
    });
    // Spiral arms turning into the centre.
    for (int arm = 0; arm < 4; ++arm) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 40; ++i) {
            const float t = i / 40.0f;
            // The arms start a quarter turn apart, and each sweeps 2.6 radians, about 149 degrees,
            // while its radius grows from 12 to 82. That keeps them just inside the core disc of
            // radius 84.
            const float a = arm * kPi / 2 + t * 2.6f;
            pts.push_back(c + Vec2::polar(12 + 70 * t, a));
        }
        canvas.neonStroke(Shape().polyline(pts, 0), tube(Palette::kCyan, 1.3f, 4, 0.5f));
    }
    canvas.neonStroke(Shape().circle(c, 100), tube(Palette::kGreen, 4.0f, 10, 0.85f));
    canvas.neonStroke(Shape().circle(c, 86), tube(Palette::kCyan, 1.5f, 4, 0.5f));
    out_.savePicture(canvas, "finish");
}

void SpriteArt::block() {
    Canvas canvas(128, 128);
    const Shape tile = Shape().roundedBox({64, 64}, {58, 58}, 12);
    canvas.paintOver(tile, [](Vec2 p) {
        const float t = smoothstep(0, 128, p.y);
        return Color{0.07f, 0.09f, 0.24f, 1}.mixed(Color{0.1f, 0.05f, 0.22f, 1}, t);
    });
    Shape grid;
    // The grid lines are 30 apart and symmetric about the middle at 64.
    for (float v : {34.0f, 64.0f, 94.0f}) {
        grid.segment({v, 12}, {v, 116}, 0).segment({12, v}, {116, v}, 0);
    }
    canvas.neonStroke(grid, tube(Palette::kBlue.withAlpha(0.35f), 0.5f, 2, 0.15f));
    // Trims the picture to the tile, which removes any grid glow beyond the rounded corners. The
    // frame is stroked afterwards, so its glow isn't cut.
    canvas.mask(tile);
    canvas.neonStroke(Shape().roundedBox({64, 64}, {53, 53}, 9),
                      tube(Palette::kCyan, 2.0f, 2, 0.5f));
    out_.savePicture(canvas, "block");
}

void SpriteArt::lamps() {
    const Vec2 c{64, 50};
    Shape bulb;
    // The shapes for bulb, base and filament are built once and used for both pictures, so
    // switching from lamp_off to lamp_on changes the light and not the outline.
    bulb.circle(c, 26);
    bulb.polygon({{48, 66}, {80, 66}, {74, 86}, {54, 86}});
    Shape base;
    // The three screw rings sit 7 pixels apart and get a pixel narrower per side at each step,
    // tapering towards the contact below.
    for (int i = 0; i < 3; ++i) base.roundedBox({64, 90.0f + i * 7}, {11.0f - i, 2.6f}, 2);
    base.roundedBox({64, 110}, {5, 2.5f}, 2);
    Shape filament;
    filament.polyline({{56, 80}, {56, 54}, {60, 46}, {64, 54}, {68, 46}, {72, 54}, {72, 80}}, 0);
    {
        Canvas canvas(128, 128);
        canvas.paintOver(bulb, Color{0.08f, 0.09f, 0.18f, 0.8f});
        canvas.neonStroke(bulb, tube(Palette::kDim, 1.6f, 3, 0.25f));
        canvas.neonStroke(filament, tube(Palette::kDim.scaled(0.7f), 0.8f, 2, 0.1f));
        canvas.neonFill(base, tube(Palette::kDim, 0, 2, 0.2f));
        out_.savePicture(canvas, "lamp_off");
    }
    {
        Canvas canvas(128, 128);
        const Color warm{1.0f, 0.82f, 0.35f, 1};
        // The warm glow goes down first so that it lies behind the rays and the bulb.
        canvas.radialGlow(c, 20, warm, 0.6f);
        Shape rays;
        for (int i = 0; i < 8; ++i) {
            // The eight rays are centred on straight up, since -pi / 2 points that way with y
            // down. The outermost lie 3.5 * 0.42 = 1.47 radians, about 84 degrees, to each side,
            // so none crosses the neck or base.
            const float a = -kPi / 2 + (i - 3.5f) * 0.42f;
            // The rays start 7 pixels outside the bulb's radius of 26, leaving a dark gap between
            // glass and light.
            rays.segment(c + Vec2::polar(33, a), c + Vec2::polar(42, a), 0);
        }
        canvas.neonStroke(rays, tube(warm, 1.3f, 3, 0.6f));
        canvas.neonFill(bulb, tube(warm, 0, 9, 0.8f), [&](Vec2 p) {
            return Palette::kWhite.mixed(warm, smoothstep(0, 34, (p - c).length()));
        });
        canvas.neonStroke(filament, tube(Palette::kWhite, 1.0f, 2, 0.6f));
        canvas.neonFill(base, tube(Palette::kGold, 0, 3, 0.5f));
        out_.savePicture(canvas, "lamp_on");
    }
}

void SpriteArt::flare() {
    Canvas canvas(256, 256);
    const Vec2 c{128, 128};
    const Color warm{1.0f, 0.9f, 0.75f, 1};
    canvas.radialGlow(c, 16, warm, 1.0f);
    canvas.radialGlow(c, 40, Palette::kViolet, 0.25f);
    NeonStyle streak = tube(warm, 0, 3, 0.5f);
    streak.whiteness = 0.8f;
    // Two thin diamonds make the streaks: 240 by 7 pixels across and 176 by 5 down. Both taper to
    // points before reaching the border.
    canvas.neonFill(Shape().polygon({{8, 128}, {128, 124.5f}, {248, 128}, {128, 131.5f}}), streak);
    canvas.neonFill(Shape().polygon({{128, 40}, {130.5f, 128}, {128, 216}, {125.5f, 128}}), streak);
    // The style object is reused, so this has to come after the two main streaks; set earlier, it
    // would dim them as well as the diagonal star.
    streak.bodyAlpha = 0.5f;
    canvas.neonFill(Shape().star(c, 4, 52, 2, kPi / 4), streak);
    canvas.neonStroke(Shape().circle(c, 70), tube(Palette::kCyan, 1.0f, 5, 0.2f));
    // The lambda is called on the spot to adjust a style within the argument list, so the faint
    // ghost disc leaves the shared streak style untouched.
    canvas.neonFill(Shape().circle(c + Vec2{44, 30}, 7), [&] {
        NeonStyle s = tube(Palette::kMagenta, 0, 5, 0.25f);
        s.bodyAlpha = 0.25f;
        return s;
    }());
    out_.savePicture(canvas, "flare");
}

}  // namespace brasvel
