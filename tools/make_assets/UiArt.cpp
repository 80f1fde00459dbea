// Interface painters. Icon glyphs are written in unit space (about -0.6..0.6) and
// scaled into a 128 px square, with white-hot bodies and a coloured halo.
#include "tools/make_assets/UiArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/make_assets/BackgroundArt.h"
#include "tools/make_assets/Palette.h"
#include "tools/make_assets/StrokeFont.h"

namespace brasvel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Shape speaker() {
    Shape s;
    s.polygon({{-0.6f, -0.2f},
               {-0.32f, -0.2f},
               {0.02f, -0.52f},
               {0.02f, 0.52f},
               {-0.32f, 0.2f},
               {-0.6f, 0.2f}});
    return s;
}

struct Icon {
    const char* name;
    Color color;
    Shape glyph;  // unit space
};

std::vector<Icon> iconList() {
    std::vector<Icon> icons;
    {
        Shape s;
        s.polygon({{-0.32f, -0.55f}, {0.58f, 0.0f}, {-0.32f, 0.55f}}).offset(0.06f);
        icons.push_back({"icon_play", Palette::kGreen, s});
    }
    {
        Shape s;
        const float a0 = -0.35f * kPi, a1 = 1.35f * kPi, r = 0.48f;
        s.arc({0, 0}, r, a0, a1, 0.09f, 48);
        const Vec2 p = Vec2::polar(r, a1);
        const Vec2 dir{-std::sin(a1), std::cos(a1)}, out{std::cos(a1), std::sin(a1)};
        s.polygon({p + dir * 0.26f, p + out * 0.2f - dir * 0.02f, p - out * 0.2f - dir * 0.02f});
        icons.push_back({"icon_restart", Palette::kCyan, s});
    }
    {
        Shape s;
        for (float y : {-0.4f, 0.0f, 0.4f}) s.segment({-0.5f, y}, {0.5f, y}, 0.09f);
        icons.push_back({"icon_menu", Palette::kCyan, s});
    }
    {
        Shape s;
        s.polygon({{-0.5f, -0.5f}, {0.26f, 0.0f}, {-0.5f, 0.5f}}).offset(0.05f);
        s.roundedBox({0.44f, 0}, {0.09f, 0.52f}, 0.06f);
        icons.push_back({"icon_next", Palette::kGreen, s});
    }
    {
        Shape s;
        s.roundedBox({-0.24f, 0}, {0.11f, 0.5f}, 0.07f)
            .roundedBox({0.24f, 0}, {0.11f, 0.5f}, 0.07f);
        icons.push_back({"icon_pause", Palette::kCyan, s});
    }
    {
        Shape s = speaker();
        s.offset(0.03f);
        Shape waves;
        waves.arc({0.02f, 0}, 0.28f, -0.27f * kPi, 0.27f * kPi, 0.065f);
        waves.arc({0.02f, 0}, 0.52f, -0.27f * kPi, 0.27f * kPi, 0.065f);
        s.add(waves);
        icons.push_back({"icon_sound_on", Palette::kCyan, s});
    }
    {
        Shape s = speaker();
        s.offset(0.03f);
        Shape cross;
        cross.segment({0.24f, -0.22f}, {0.64f, 0.22f}, 0.07f)
            .segment({0.24f, 0.22f}, {0.64f, -0.22f}, 0.07f);
        s.add(cross);
        icons.push_back({"icon_sound_off", Palette::kRed, s});
    }
    {
        Shape s;
        s.roundedBox({0, 0.2f}, {0.44f, 0.34f}, 0.1f);
        s.arc({0, -0.16f}, 0.27f, kPi, 2 * kPi, 0.085f);
        s.segment({-0.27f, -0.16f}, {-0.27f, 0.0f}, 0.085f)
            .segment({0.27f, -0.16f}, {0.27f, 0.0f}, 0.085f);
        Shape hole;
        hole.circle({0, 0.13f}, 0.085f).roundedBox({0, 0.27f}, {0.035f, 0.11f}, 0.02f);
        s.subtract(hole);
        icons.push_back({"icon_lock", Palette::kViolet, s});
    }
    {
        Shape s;
        s.segment({-0.44f, 0}, {0.5f, 0}, 0.09f);
        s.polyline({{-0.06f, -0.4f}, {-0.46f, 0.0f}, {-0.06f, 0.4f}}, 0.09f);
        icons.push_back({"icon_back", Palette::kCyan, s});
    }
    {
        Shape s;
        s.star({0, 0.04f}, 5, 0.6f, 0.26f).offset(0.05f);
        icons.push_back({"icon_star", Palette::kStarYellow, s});
    }
    {
        Shape s;
        s.arc({0, 0}, 0.5f, 0, 2 * kPi, 0.065f, 64);
        s.circle({0, 0}, 0.28f);
        icons.push_back({"icon_coin", Palette::kGold, s});
    }
    {
        Shape s;
        s.polygon({{-0.42f, -0.58f},
                   {0.42f, -0.58f},
                   {0.36f, -0.12f},
                   {0.14f, 0.1f},
                   {-0.14f, 0.1f},
                   {-0.36f, -0.12f}})
            .offset(0.03f);
        Shape rest;
        rest.arc({-0.42f, -0.34f}, 0.17f, 0.5f * kPi, 1.5f * kPi, 0.055f);
        rest.arc({0.42f, -0.34f}, 0.17f, -0.5f * kPi, 0.5f * kPi, 0.055f);
        rest.roundedBox({0, 0.26f}, {0.06f, 0.16f}, 0.02f);
        rest.roundedBox({0, 0.5f}, {0.32f, 0.08f}, 0.04f);
        s.add(rest);
        icons.push_back({"icon_trophy", Palette::kGold, s});
    }
    {
        Shape s;
        s.roundedBox({-0.4f, 0.3f}, {0.15f, 0.26f}, 0.04f);
        s.roundedBox({0.0f, 0.1f}, {0.15f, 0.46f}, 0.04f);
        s.roundedBox({0.4f, 0.38f}, {0.15f, 0.18f}, 0.04f);
        s.star({0, -0.56f}, 5, 0.14f, 0.06f);
        icons.push_back({"icon_leaderboard", Palette::kMagenta, s});
    }
    {
        Shape s;
        // A shopping cart: handle, basket and two wheels.
        s.polyline({{-0.66f, -0.44f}, {-0.46f, -0.44f}, {-0.3f, 0.2f}, {0.44f, 0.2f}}, 0.06f);
        s.polygon({{-0.4f, -0.3f}, {0.62f, -0.3f}, {0.5f, 0.08f}, {-0.3f, 0.08f}}).offset(0.03f);
        s.circle({-0.18f, 0.42f}, 0.1f).circle({0.34f, 0.42f}, 0.1f);
        icons.push_back({"icon_shop", Palette::kMagenta, s});
    }
    {
        Shape s;
        // A tick: the badge of a level already won.
        s.polyline({{-0.46f, 0.02f}, {-0.14f, 0.34f}, {0.5f, -0.34f}}, 0.11f);
        icons.push_back({"icon_check", Palette::kGreen, s});
    }
    {
        // A screen with a play mark: the rewarded video.
        Shape s;
        s.polyline({{-0.56f, -0.4f}, {0.56f, -0.4f}, {0.56f, 0.4f}, {-0.56f, 0.4f}}, 0.07f, true);
        s.polygon({{-0.16f, -0.22f}, {0.24f, 0.0f}, {-0.16f, 0.22f}}).offset(0.03f);
        icons.push_back({"icon_video", Palette::kCyan, s});
    }
    {
        // An arrow up: longer power-ups.
        Shape s;
        s.polygon({{0.0f, -0.6f}, {0.44f, -0.1f}, {-0.44f, -0.1f}}).offset(0.03f);
        s.roundedBox({0, 0.22f}, {0.15f, 0.34f}, 0.05f);
        icons.push_back({"icon_upgrade", Palette::kGold, s});
    }
    {
        // A plain disc that the shop tints: an upgrade level bought or not yet.
        Shape s;
        s.circle({0, 0}, 0.5f);
        icons.push_back({"ui_circle", Palette::kWhite, s});
    }
    return icons;
}

}  // namespace

void UiArt::makeAll() {
    panels();
    icons();
    bars();
    logo();
    chapterCards();
    white();
}

void UiArt::panels() {
    {
        // Corners end 56 px from each edge: slice at 64 px and stretch the rest.
        Canvas c(256, 256);
        c.paintOver(Shape().roundedBox({128, 128}, {116, 116}, 40),
                    Palette::kPanel.withAlpha(0.9f));
        c.neonStroke(Shape().roundedBox({128, 128}, {112, 112}, 36),
                     tube(Palette::kCyan, 2.4f, 5, 0.6f));
        c.neonStroke(Shape().roundedBox({128, 128}, {103, 103}, 28),
                     tube(Palette::kViolet, 0.6f, 2, 0.15f));
        out_.savePicture(c, "ui_panel");
    }
    {
        // A pill: slice at 48 px horizontally, 40 px vertically.
        Canvas c(256, 96);
        const Shape pill = Shape().roundedBox({128, 48}, {118, 36}, 36);
        c.paintOver(pill, [](Vec2 p) {
            const float t = std::clamp((p.y - 12) / 72, 0.0f, 1.0f);
            return Color{0.14f, 0.06f, 0.3f, 0.92f}.mixed(Color{0.05f, 0.04f, 0.16f, 0.92f}, t);
        });
        c.neonStroke(Shape().segment({60, 22}, {196, 22}, 0), tube(Palette::kWhite, 0.6f, 2, 0.1f));
        c.neonStroke(Shape().roundedBox({128, 48}, {115, 33}, 33),
                     tube(Palette::kMagenta, 2.4f, 4, 0.6f));
        out_.savePicture(c, "ui_button");
    }
    {
        Canvas c(128, 128);
        c.paintOver(Shape().circle({64, 64}, 52), [](Vec2 p) {
            const float t = std::clamp((p.y - 12) / 104, 0.0f, 1.0f);
            return Color{0.12f, 0.06f, 0.3f, 0.92f}.mixed(Color{0.04f, 0.04f, 0.15f, 0.92f}, t);
        });
        c.neonStroke(Shape().circle({64, 64}, 49), tube(Palette::kCyan, 2.4f, 5, 0.6f));
        out_.savePicture(c, "ui_button_round");
    }
    {
        Canvas c(128, 128);
        const Shape tile = Shape().roundedBox({64, 64}, {52, 52}, 18);
        c.paintOver(tile, Palette::kPanel.withAlpha(0.9f));
        c.neonStroke(Shape().roundedBox({64, 64}, {49, 49}, 15),
                     tube(Palette::kViolet, 2.2f, 5, 0.6f));
        c.neonStroke(Shape().roundedBox({64, 64}, {42, 42}, 10),
                     tube(Palette::kCyan, 0.6f, 2, 0.15f));
        out_.savePicture(c, "ui_level_button");
    }
}

void UiArt::icons() {
    for (const Icon& icon : iconList()) {
        Canvas c(128, 128);
        NeonStyle s = tube(icon.color, 0, 6, 0.75f);
        s.whiteness = 0.72f;
        c.neonFill(icon.glyph.transformed({64, 64}, 74), s);
        out_.savePicture(c, icon.name);
    }
}

void UiArt::bars() {
    // Frame and fill share one canvas size and centre, so the fill lies exactly
    // inside its frame; the game crops the fill horizontally by its amount.
    struct Bar {
        const char* frame;
        const char* fill;
        float halfHeight;
        Color border, from, to;
    };
    for (const Bar& bar : {Bar{"ui_inkbar_frame", "ui_inkbar_fill", 20, Palette::kCyan,
                               Palette::kCyan, Palette::kBlue},
                           Bar{"ui_loading_frame", "ui_loading_fill", 14, Palette::kMagenta,
                               Palette::kMagenta, Palette::kOrange}}) {
        const Vec2 c{256, 32};
        {
            Canvas canvas(512, 64);
            canvas.paintOver(Shape().roundedBox(c, {246, bar.halfHeight + 3}, bar.halfHeight + 3),
                             Palette::kPanel.withAlpha(0.8f));
            canvas.neonStroke(Shape().roundedBox(c, {243, bar.halfHeight}, bar.halfHeight),
                              tube(bar.border, 2.0f, 4, 0.6f));
            out_.savePicture(canvas, bar.frame);
        }
        {
            Canvas canvas(512, 64);
            const float inner = bar.halfHeight - 5;
            NeonStyle s = tube(bar.from, 0, 3, 0.4f);
            canvas.neonFill(Shape().roundedBox(c, {237, inner}, inner), s, [&](Vec2 p) {
                const float t = std::clamp((p.x - 19) / 474, 0.0f, 1.0f);
                const float shine =
                    0.35f *
                    std::clamp(1.0f - std::fabs(p.y - (c.y - inner * 0.4f)) / 3, 0.0f, 1.0f);
                return bar.from.mixed(bar.to, t).whitened(0.15f + shine);
            });
            out_.savePicture(canvas, bar.fill, AssetFolder::Finish::AsIs);
        }
    }
}

void UiArt::logo() {
    Canvas c(1024, 256);
    const std::string word = "BRASVEL";
    const float height = 124, spacing = 0.3f;
    const float width = StrokeFont::wordWidth(word, spacing) * height;
    float x = (c.width() - width) / 2;
    const float top = 46;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const float t = static_cast<float>(i) / (word.size() - 1);
        const Color hue = Palette::kCyan.mixed(Palette::kMagenta, t);
        const Shape letter = StrokeFont::letterShape(word[i], {x, top}, height, 0);
        c.neonStroke(letter, tube(hue, 7.0f, 16, 0.7f));
        c.neonStroke(letter, tube(Palette::kWhite, 2.5f, 2, 0.2f));
        x += (StrokeFont::glyph(word[i]).width + spacing) * height;
    }
    // An ink stroke under the title with the glowing ball resting on it.
    const float y = top + height + 40;
    NeonStyle ink = tube(Palette::kCyan, 0, 3, 0.6f);
    ink.whiteness = 0.5f;
    const float x0 = (c.width() - width) / 2, x1 = x0 + width;
    c.neonFill(Shape().polygon({{x0, y},
                                {x0 + 40, y - 3.5f},
                                {x1 - 40, y - 3.5f},
                                {x1, y},
                                {x1 - 40, y + 3.5f},
                                {x0 + 40, y + 3.5f}}),
               ink, [&](Vec2 p) {
                   return Palette::kCyan
                       .mixed(Palette::kMagenta, std::clamp((p.x - x0) / width, 0.0f, 1.0f))
                       .whitened(0.4f);
               });
    const Vec2 ball{x0 + 90, y - 15};
    NeonStyle orb = tube(Palette::kCyan, 0, 8, 0.8f);
    c.neonFill(Shape().circle(ball, 12), orb, [&](Vec2 p) {
        return Palette::kWhite.mixed(Palette::kCyan,
                                     std::clamp((p - ball).length() / 12, 0.0f, 1.0f));
    });
    out_.savePicture(c, "logo");
}

void UiArt::chapterCards() {
    struct Card {
        const char* name;
        void (*paint)(Canvas&);
        Color border;
    };
    const Card cards[] = {
        {"chapter_1", BackgroundArt::paintCity, Palette::kCyan},
        {"chapter_egypt", BackgroundArt::paintEgypt, Palette::kGold},
        {"chapter_japan", BackgroundArt::paintJapan, Palette::kPink},
        {"chapter_industrial", BackgroundArt::paintIndustrial, Palette::kOrange},
        {"chapter_challenges", BackgroundArt::paintChallenges, Palette::kMagenta}};
    for (const Card& card : cards) {
        Canvas c(512, 256);
        card.paint(c);
        // Darken the lower part so a title drawn over the card stays readable.
        c.paintOver(Shape().roundedBox({256, 210}, {260, 50}, 0), [](Vec2 p) {
            return Color{0.01f, 0.01f, 0.04f, std::clamp((p.y - 160) / 90, 0.0f, 1.0f) * 0.75f};
        });
        c.mask(Shape().roundedBox({256, 128}, {244, 116}, 22));
        c.neonStroke(Shape().roundedBox({256, 128}, {242, 114}, 20),
                     tube(card.border, 2.6f, 5, 0.7f));
        out_.savePicture(c, card.name);
    }
}

void UiArt::white() {
    Canvas c(4, 4);
    c.fill(Palette::kWhite);
    out_.savePicture(c, "white", AssetFolder::Finish::AsIs);
}

}  // namespace brasvel
