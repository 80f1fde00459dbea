// What a player sees is what a headless run shows: shipped levels replayed through the windowed
// path (a window of the offscreen video driver, drawn and presented every frame) and headless
// give the same picture at the same frame, while an exactly straight stroke is being drawn,
// just after it and later on; the drawn line shows along its length in both; and the software
// renderer, the fallback without OpenGL, draws the same level and line.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/render/PixelImage.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

PixelImage LoadPng(const std::filesystem::path& path) {
    PixelImage image;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return image;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.rgba.resize(size_t(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w * 4,
                    &image.rgba[size_t(y) * s->w * 4]);
    SDL_FreeSurface(s);
    return image;
}

int ChannelDifference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A level and an exactly straight horizontal stroke on it, in fractions of the screen.
struct Case {
    const char* name;
    int scene;
    int width, height;
    float y, fromX, toX;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kDown = 30, kSteps = 30;
constexpr int kUp = kDown + kSteps + 1;

class WindowPicturesTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const Case& c = GetParam();
        y_ = int(c.y * float(c.height));
        x0_ = int(c.fromX * float(c.width));
        x1_ = int(c.toX * float(c.width));
        std::string replay = "screen " + std::to_string(c.width) + " " + std::to_string(c.height) +
                             "\n" + std::to_string(kDown) + " down " + std::to_string(x0_) + " " +
                             std::to_string(y_) + "\n";
        for (int i = 1; i <= kSteps; ++i)
            replay += std::to_string(kDown + i) + " held " + std::to_string(XAt(kDown + i)) + " " +
                      std::to_string(y_) + "\n";
        replay +=
            std::to_string(kUp) + " up " + std::to_string(x1_) + " " + std::to_string(y_) + "\n";
        dir_.Write("stroke.txt", replay);
    }

    // Where the finger is at `frame` of the stroke.
    int XAt(int frame) const {
        const int step = std::clamp(frame - kDown, 0, kSteps);
        return x0_ + (x1_ - x0_) * step / kSteps;
    }

    // The picture of the last of `frames` frames. `how`: "--headless" or "" for a window;
    // `env`: extra variables; no stroke when `stroke` is false.
    PixelImage Shot(const std::string& how, int frames, bool stroke = true,
                    const std::string& env = "") {
        const Case& c = GetParam();
        const std::string tag = std::to_string(++runs_);
        const auto png = dir_ / ("shot" + tag + ".png");
        const std::string input =
            stroke ? "--replay '" + (dir_ / "stroke.txt").string() + "'"
                   : "--size " + std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " timeout 120 '" +
            BRASVEL_EXECUTABLE + "' " + how + " --scene " + std::to_string(c.scene) + " " + input +
            " --frames " + std::to_string(frames) + " --assets '" + BRASVEL_SOURCE_ASSETS +
            "' --data-dir '" + (dir_ / ("data" + tag)).string() + "' --log '" +
            (dir_ / ("log" + tag + ".txt")).string() + "' --screenshot '" + png.string() +
            "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        PixelImage image = LoadPng(png);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        return image;
    }

    // Pixels that differ by more than `tolerance` in some channel.
    static int DifferentPixels(const PixelImage& a, const PixelImage& b, int tolerance) {
        if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                n += ChannelDifference(a.At(x, y), b.At(x, y)) > tolerance;
        return n;
    }

    // The stroke's middle, from a fifth to four fifths of the way to where the finger is at
    // `frame`, is clearly drawn over what the level shows there without it.
    void ExpectTheLine(const PixelImage& shot, const PixelImage& bare, int frame,
                       const std::string& what) const {
        const int end = XAt(frame);
        int samples = 0, drawn = 0;
        for (int x = x0_ + (end - x0_) / 5; x <= x0_ + (end - x0_) * 4 / 5; x += 4) {
            ++samples;
            int best = 0;
            for (int dy = -2; dy <= 2; ++dy)
                best = std::max(best, ChannelDifference(shot.At(x, y_ + dy), bare.At(x, y_ + dy)));
            drawn += best >= 80;
        }
        ASSERT_GT(samples, 10);
        EXPECT_EQ(drawn, samples) << what << ": the line shows at " << drawn << " of " << samples
                                  << " points along its middle";
    }

    TempDir dir_;
    int runs_ = 0;
    int y_ = 0, x0_ = 0, x1_ = 0;
};

TEST_P(WindowPicturesTest, AWindowAndAHeadlessRunShowTheSameFrameAndTheLineInIt) {
    const int held = kDown + kSteps / 2, after = kUp + 1, later = kUp + 90;
    const PixelImage bareHeld = Shot("--headless", held, false);
    const PixelImage bareAfter = Shot("--headless", after, false);
    for (const int frame : {held, after, later}) {
        const PixelImage window = Shot("", frame), headless = Shot("--headless", frame);
        ASSERT_FALSE(window.Empty() || headless.Empty());
        EXPECT_EQ(DifferentPixels(window, headless, 2), 0) << "frame " << frame;
        if (frame == later) continue;
        const PixelImage& bare = frame == held ? bareHeld : bareAfter;
        ExpectTheLine(window, bare, frame, "window, frame " + std::to_string(frame));
        ExpectTheLine(headless, bare, frame, "headless, frame " + std::to_string(frame));
    }
}

// The renderer SDL falls back on when OpenGL is unavailable draws the level as OpenGL does,
// up to its unfiltered sampling, windowed and headless.
TEST_P(WindowPicturesTest, TheSoftwareRendererDrawsTheLevelAndTheLine) {
    const int held = kDown + kSteps / 2;
    const PixelImage bare = Shot("--headless", held, false);
    const PixelImage picked = Shot("--headless", held);
    for (const char* how : {"", "--headless"}) {
        const PixelImage software = Shot(how, held, true, "SDL_RENDER_DRIVER=software");
        ASSERT_FALSE(software.Empty()) << how;
        ExpectTheLine(software, bare, held, std::string("software ") + how);
        const int pixels = software.width * software.height;
        EXPECT_LT(DifferentPixels(software, picked, 60), pixels / 20) << how;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, WindowPicturesTest,
    ::testing::Values(Case{"Level1Freehand", 1, 1280, 720, 0.70f, 0.25f, 0.70f},
                      Case{"Level4Straight", 4, 1280, 720, 0.72f, 0.63f, 0.90f},
                      Case{"Level13FreehandEgypt", 13, 1280, 720, 0.45f, 0.35f, 0.60f},
                      Case{"Level27StraightPortrait", 27, 720, 1280, 0.70f, 0.20f, 0.50f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
