#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSizeCopies.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

constexpr int kW = 160, kH = 90;
constexpr float kOrtho = 4.5f;  // 10 pixels per world unit

// Every case runs on the renderer the code picks and on the software one.
class RendererTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        log_.SetEchoToStderr(false);
        log_.StartCapture();
        RendererConfig config;
        config.width = kW;
        config.height = kH;
        config.headless = true;
        config.forceSoftware = GetParam();
        config.assetRoot = dir_.Path();
        config.log = &log_;
        std::string error;
        renderer_ = Renderer::Create(config, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        ASSERT_EQ(renderer_->PixelWidth(), kW);
        ASSERT_EQ(renderer_->PixelHeight(), kH);
    }

    ViewTransform View() const { return renderer_->CameraView({0, 0}, kOrtho); }

    static DrawState Opaque(int order = 0) {
        DrawState s;
        s.blend = BlendMode::Opaque;
        s.sortingOrder = order;
        return s;
    }
    static SpriteDraw Square(Vec2 at, float size, Color c) {
        SpriteDraw s;
        s.position = at;
        s.size = {size, size};
        s.color = c;
        return s;
    }

    // A busy picture: stripes of many colours, so any displacement changes pixels.
    TextureHandle StripedTexture() {
        std::vector<uint8_t> px(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = &px[(y * 32 + x) * 4];
                p[0] = static_cast<uint8_t>(x * 8);
                p[1] = static_cast<uint8_t>(y * 8);
                p[2] = static_cast<uint8_t>(((x + y) % 4) * 60);
                p[3] = 255;
            }
        return renderer_->CreateTexture(32, 32, px.data());
    }

    PixelImage RenderStripes(const Material* effect) {
        DrawList list;
        DrawState s = Opaque();
        s.texture = StripedTexture();
        list.AddSprite(s, Square({0, 0}, 9, colors::White));
        renderer_->BeginFrame({0, 0, 0, 1}, effect);
        renderer_->DrawWorld(list, View());
        renderer_->ComposeWorld();
        PixelImage img = renderer_->ReadPixels();
        renderer_->Present();
        return img;
    }

    test::TempDir dir_;
    Logger log_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_P(RendererTest, DrawsShapesWhereTheCameraPutsThem) {
    DrawList world;
    world.AddSprite(Opaque(0), Square({0, 0}, 2, colors::Red));
    world.AddSprite(Opaque(1), Square({1, 0}, 2, colors::Green));   // over the red one's right
    world.AddSprite(Opaque(-1), Square({-1, 0}, 2, colors::Cyan));  // under its left half
    DrawState add;
    add.blend = BlendMode::Additive;
    world.AddSprite(add, Square({-5, 3}, 1, {1, 0, 0, 1}));  // red added to the blue background
    // A triangle mesh high up on the right (world y up means screen y smaller).
    Mesh tri;
    tri.vertices = {{{4, 2}, colors::Yellow, {}},
                    {{7, 2}, colors::Yellow, {}},
                    {{5.5f, 4}, colors::Yellow, {}}};
    tri.indices = {0, 1, 2};
    world.AddMesh(Opaque(), tri);

    DrawList overlay;  // overlay pixels: origin bottom-left, y up
    overlay.AddSprite(Opaque(), Square({5, 5}, 6, colors::White));

    renderer_->BeginFrame({0, 0, 1, 1});
    renderer_->DrawWorld(world, View());
    renderer_->ComposeWorld();
    renderer_->DrawOverlay(overlay);
    const PixelImage img = renderer_->ReadPixels();

    const struct {
        const char* what;
        int x, y;
        Rgba8 expected;
    } probes[] = {
        {"background", 2, 45, {0, 0, 255, 255}},
        {"red centre", 76, 45, {255, 0, 0, 255}},
        {"green on top of red", 86, 45, {0, 255, 0, 255}},
        {"cyan under red", 70, 45, {255, 0, 0, 255}},
        {"cyan sticking out", 62, 45, {0, 255, 255, 255}},
        {"additive red on blue", 30, 15, {255, 0, 255, 255}},
        {"triangle", 135, 20, {255, 235, 4, 255}},
        {"below the triangle", 135, 30, {0, 0, 255, 255}},
        {"overlay square", 5, 84, {255, 255, 255, 255}},
    };
    for (const auto& p : probes) EXPECT_EQ(img.At(p.x, p.y), p.expected) << p.what;

    // The same frame saved as a PNG reads back with the same pixels.
    const auto png = dir_ / "shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(png));
    renderer_->Present();
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kW);
    EXPECT_EQ(rgba->h, kH);
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + 45 * rgba->pitch;
    EXPECT_EQ(row[86 * 4 + 1], 255);
    EXPECT_EQ(row[86 * 4 + 0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_P(RendererTest, RippleNearZeroIsExactlyThePlainCopyAndStrongOnesShow) {
    const PixelImage plain = RenderStripes(nullptr);
    ASSERT_FALSE(plain.Empty());
    Material ripple(std::string(Material::kRippleShader));
    for (float faint : {0.0f, 0.05f, -0.05f}) {
        ripple.SetFloat(Material::kAmount, faint);
        EXPECT_EQ(RenderStripes(&ripple).rgba, plain.rgba) << "amount " << faint;
    }
    ripple.SetFloat(Material::kAmount, 50);
    const PixelImage strong = RenderStripes(&ripple);
    int changed = 0;
    for (size_t i = 0; i < plain.rgba.size(); ++i) changed += strong.rgba[i] != plain.rgba[i];
    EXPECT_GT(changed, static_cast<int>(plain.rgba.size() / 10)) << "a full ripple is visible";
}

TEST_P(RendererTest, MissingTextureIsReportedOnceAndDrawsWhite) {
    TextureHandle a = renderer_->LoadTexture("sprites/none.png");
    TextureHandle b = renderer_->LoadTexture("sprites/none.png");
    EXPECT_TRUE(a.IsWhite());
    EXPECT_EQ(a, b);
    EXPECT_EQ(log_.Count("Texture not found: sprites/none.png"), 1);

    DrawList list;
    DrawState s = Opaque();
    s.texture = a;
    list.AddSprite(s, Square({0, 0}, 2, colors::Magenta));
    renderer_->BeginFrame();
    renderer_->DrawWorld(list, View());
    EXPECT_EQ(renderer_->ReadPixels().At(80, 45), (Rgba8{255, 0, 255, 255}));
    renderer_->Present();
}

TEST_P(RendererTest, ATextureThatIsNoPlainFileOrTooLargeIsNeverOpened) {
    // A FIFO would block the load for good, a link to a device read without end.
    std::filesystem::create_directories(dir_ / "sprites");
    ASSERT_EQ(::mkfifo((dir_ / "sprites/pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir_ / "sprites/zero.png");
    std::ofstream(dir_ / "sprites/huge.png").close();
    std::filesystem::resize_file(dir_ / "sprites/huge.png", kMaxAssetFileBytes + 1);
    for (const char* name : {"sprites/pipe.png", "sprites/zero.png"}) {
        EXPECT_TRUE(renderer_->LoadTexture(name).IsWhite());
        EXPECT_EQ(log_.Count("Texture not loaded: " + std::string(name) + ": not a regular file"),
                  1);
    }
    EXPECT_TRUE(renderer_->LoadTexture("sprites/huge.png").IsWhite());
    EXPECT_EQ(log_.Count("Texture not loaded: sprites/huge.png: larger than " +
                         std::to_string(kMaxAssetFileBytes) + " bytes"),
              1);
}

TEST_P(RendererTest, LoadsTexturesFromTheAssetFolderOnce) {
    // Write a 2x1 PNG (red, green) through SDL_image, then load it as an asset.
    std::filesystem::create_directories(dir_ / "sprites");
    PixelImage img{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    ASSERT_TRUE(Renderer::SavePng(img, dir_ / "sprites/two.png"));
    const size_t before = renderer_->TextureCount();
    TextureHandle t = renderer_->LoadTexture("sprites/two.png");
    EXPECT_FALSE(t.IsWhite());
    EXPECT_EQ(renderer_->LoadTexture("sprites/two.png"), t);
    EXPECT_EQ(renderer_->TextureCount(), before + 1);
    EXPECT_EQ(renderer_->TextureWidth(t), 2);

    // Its right half (u 0.5..1) is green.
    DrawList list;
    DrawState s = Opaque();
    s.texture = t;
    SpriteDraw sd = Square({0, 0}, 4, colors::White);
    sd.uv = {0.5f, 0, 1, 1};
    list.AddSprite(s, sd);
    renderer_->BeginFrame();
    renderer_->DrawWorld(list, View());
    EXPECT_EQ(renderer_->ReadPixels().At(80, 45), (Rgba8{0, 255, 0, 255}));
    renderer_->Present();

    renderer_->ReleaseTexture(t);
    EXPECT_FALSE(renderer_->IsValid(t));
    EXPECT_EQ(renderer_->TextureCount(), before);
}

TEST_P(RendererTest, EmissionBrightensTheShape) {
    Material m;
    m.EnableKeyword(Material::kEmissionKeyword);
    m.SetColor(Material::kEmissionColor, {1, 0, 0, 1});
    DrawList list;
    list.AddSprite(DrawState::FromMaterial(m), Square({0, 0}, 2, {0, 0.5f, 0.5f, 1}));
    renderer_->BeginFrame({0, 0, 0, 1});
    renderer_->DrawWorld(list, View());
    Rgba8 px = renderer_->ReadPixels().At(80, 45);
    renderer_->Present();
    EXPECT_EQ(px.r, 255);
    EXPECT_NEAR(px.g, 128, 1);
    EXPECT_NEAR(px.b, 128, 1);
}

// A full-screen background (16 x 9 units is the whole 160 x 90 view).
SpriteDraw Background(Color tint = colors::White) {
    SpriteDraw s;
    s.size = {16, 9};
    s.color = tint;
    return s;
}

TEST_P(RendererTest, BackgroundIsDrawnFromAScreenSizeCopyThatLooksTheSame) {
    DrawList list;
    DrawState s;  // alpha blended, as scenes leave it: the texture has no see-through pixel
    s.texture = StripedTexture();
    list.AddSprite(s, Background({1, 0.5f, 1, 1}));
    list.AddSprite(Opaque(1), Square({2, 1}, 2, colors::Red));  // drawn over it
    const auto frame = [&] {
        renderer_->BeginFrame();
        renderer_->DrawWorld(list, View());
        PixelImage img = renderer_->ReadPixels();
        renderer_->Present();
        return img;
    };
    const PixelImage direct = frame();
    EXPECT_EQ(renderer_->ScreenSizeCopyCount(), 0u) << "a new size is drawn directly";
    const PixelImage copied = frame();
    // The software renderer samples without filtering anyway and gains nothing from a copy.
    EXPECT_EQ(renderer_->ScreenSizeCopyCount(), renderer_->IsSoftware() ? 0u : 1u);
    ASSERT_EQ(copied.rgba.size(), direct.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i)
        worst = std::max(worst, std::abs(direct.rgba[i] - copied.rgba[i]));
    EXPECT_LE(worst, 1);
    EXPECT_EQ(copied.At(100, 35), (Rgba8{255, 0, 0, 255}));
}

TEST_P(RendererTest, OnlyStillUprightOpaqueBackgroundsAreCopied) {
    const TextureHandle stripes = StripedTexture();
    struct Case {
        const char* name;
        void (*change)(DrawState&, SpriteDraw&, int frame);
    };
    const Case cases[] = {
        {"zooming",
         [](DrawState&, SpriteDraw& d, int f) {
             d.scale = {1.0f + f * 0.1f, 1};
         }},
        {"turned", [](DrawState&, SpriteDraw& d, int) { d.rotation = 30; }},
        {"mirrored", [](DrawState&, SpriteDraw& d, int) { d.flipX = true; }},
        {"part of the texture",
         [](DrawState&, SpriteDraw& d, int) {
             d.uv = {0, 0, 0.5f, 1};
         }},
        {"see-through",
         [](DrawState& s, SpriteDraw& d, int) {
             s.blend = BlendMode::Alpha;
             d.color.a = 0.5f;
         }},
        {"small",
         [](DrawState&, SpriteDraw& d, int) {
             d.size = {7, 4};
         }},
    };
    for (const Case& c : cases) {
        for (int f = 0; f < 4; ++f) {
            DrawState s = Opaque();
            s.texture = stripes;
            SpriteDraw d = Background();
            c.change(s, d, f);
            DrawList list;
            list.AddSprite(s, d);
            renderer_->BeginFrame();
            renderer_->DrawWorld(list, View());
            renderer_->Present();
        }
        EXPECT_EQ(renderer_->ScreenSizeCopyCount(), 0u) << c.name;
    }
}

TEST_P(RendererTest, CopiesGoWhenUnusedOrWhenTheirTextureIsReleased) {
    if (renderer_->IsSoftware()) GTEST_SKIP() << "the software renderer makes no copies";
    const TextureHandle stripes = StripedTexture();
    const auto frames = [&](int n, bool background) {
        DrawList list;
        DrawState s = Opaque();
        s.texture = stripes;
        if (background) list.AddSprite(s, Background());
        for (int i = 0; i < n; ++i) {
            renderer_->BeginFrame();
            renderer_->DrawWorld(list, View());
            renderer_->Present();
        }
    };
    frames(2, true);
    ASSERT_EQ(renderer_->ScreenSizeCopyCount(), 1u);
    frames(ScreenSizeCopies::kKeepFrames - 1, false);
    EXPECT_EQ(renderer_->ScreenSizeCopyCount(), 1u) << "kept across a short pause";
    frames(1, false);
    EXPECT_EQ(renderer_->ScreenSizeCopyCount(), 0u);

    frames(2, true);
    ASSERT_EQ(renderer_->ScreenSizeCopyCount(), 1u);
    renderer_->ReleaseTexture(stripes);
    EXPECT_EQ(renderer_->ScreenSizeCopyCount(), 0u);
}

TEST_P(RendererTest, SpritesWithTransparentMarginsLookTheSameTrimmed) {
    // A soft blob off the centre of an otherwise transparent texture.
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    for (int y = 6; y < 20; ++y)
        for (int x = 3; x < 15; ++x) {
            uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 16);
            p[1] = 200;
            p[2] = static_cast<uint8_t>(y * 12);
            p[3] = static_cast<uint8_t>(60 + (x + y) * 6);
        }
    DrawState s;
    s.texture = renderer_->CreateTexture(32, 32, px.data());
    SpriteDraw d = Square({1, -0.5f}, 6, {1, 0.8f, 0.9f, 0.9f});
    d.rotation = 33;
    d.flipX = true;
    DrawList sprite;
    sprite.AddSprite(s, d);
    // The same corners as a mesh with a spare vertex, which is drawn just as given.
    Mesh whole;
    whole.vertices.assign(sprite.Vertices().begin(), sprite.Vertices().end());
    whole.vertices.push_back(whole.vertices[0]);
    whole.indices = {0, 1, 2, 2, 3, 0};
    DrawList untrimmed;
    untrimmed.AddMesh(s, whole);

    const auto draw = [&](const DrawList& list) {
        renderer_->BeginFrame({0.1f, 0.1f, 0.3f, 1});
        renderer_->DrawWorld(list, View());
        PixelImage img = renderer_->ReadPixels();
        renderer_->Present();
        return img;
    };
    const PixelImage a = draw(sprite), b = draw(untrimmed);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int worst = 0, lit = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
        lit += (i % 4 == 1) && b.rgba[i] > 100;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(lit, 100) << "the blob is on screen";
}

// A list inside a scroll view: clipped items draw only inside their rectangle, and the next
// unclipped item (and the next frame) draws everywhere again.
TEST_P(RendererTest, ClippedItemsDrawOnlyInsideTheirRectangle) {
    DrawList overlay;  // overlay pixels: origin bottom-left, y up
    DrawState clipped = Opaque();
    clipped.clip = {{40, 20}, {120, 70}, true};
    overlay.AddSprite(clipped, Square({80, 45}, 200, colors::Red));
    overlay.AddSprite(Opaque(), Square({10, 10}, 10, colors::Green));
    renderer_->BeginFrame({0, 0, 1, 1});
    renderer_->DrawOverlay(overlay);
    PixelImage img = renderer_->ReadPixels();
    // Screen rows run down: overlay y 20..70 is screen y 20..70 of a 90-pixel-high frame.
    EXPECT_EQ(img.At(80, 45), (Rgba8{255, 0, 0, 255})) << "inside";
    EXPECT_EQ(img.At(41, 21), (Rgba8{255, 0, 0, 255})) << "inside a corner";
    EXPECT_EQ(img.At(30, 45), (Rgba8{0, 0, 255, 255})) << "left of it";
    EXPECT_EQ(img.At(80, 10), (Rgba8{0, 0, 255, 255})) << "above it";
    EXPECT_EQ(img.At(125, 80), (Rgba8{0, 0, 255, 255})) << "below and right of it";
    EXPECT_EQ(img.At(10, 80), (Rgba8{0, 255, 0, 255})) << "an unclipped item outside";
    renderer_->Present();

    DrawList plain;
    plain.AddSprite(Opaque(), Square({80, 45}, 200, colors::Red));
    renderer_->BeginFrame({0, 0, 1, 1});
    renderer_->DrawOverlay(plain);
    img = renderer_->ReadPixels();
    EXPECT_EQ(img.At(2, 2), (Rgba8{255, 0, 0, 255})) << "the next frame is not clipped";
}

// At a real screen's size: the software renderer's triangle filler overflowed on a textured
// quad this large (a level's background) and crashed.
TEST(SoftwareRendererTest, DrawsScreenWideTexturesAndShapesReachingFarOffScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Logger log;
    log.SetEchoToStderr(false);
    RendererConfig config;
    config.width = 1280;
    config.height = 720;
    config.headless = true;
    config.forceSoftware = true;
    config.log = &log;
    std::string error;
    std::unique_ptr<Renderer> renderer = Renderer::Create(config, &error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_TRUE(renderer->IsSoftware());
    // A 2048x1024 picture, red on the left half, green on the right.
    constexpr int kTw = 2048, kTh = 1024;
    std::vector<uint8_t> px(size_t(kTw) * kTh * 4);
    for (int y = 0; y < kTh; ++y)
        for (int x = 0; x < kTw; ++x) {
            uint8_t* p = &px[(size_t(y) * kTw + x) * 4];
            p[0] = x < kTw / 2 ? 255 : 0;
            p[1] = x < kTw / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    DrawState background;
    background.blend = BlendMode::Opaque;
    background.texture = renderer->CreateTexture(kTw, kTh, px.data());
    SpriteDraw whole;
    whole.size = {16, 9};  // the view below is 16 x 9 units
    DrawList list;
    list.AddSprite(background, whole);
    // A blue triangle with one corner a million units away, over the top right.
    Mesh far;
    far.vertices = {
        {{4, 1}, colors::Blue, {}}, {{1e6f, 2}, colors::Blue, {}}, {{5, 3e5f}, colors::Blue, {}}};
    far.indices = {0, 1, 2};
    list.AddMesh({}, far);
    renderer->BeginFrame();
    renderer->DrawWorld(list, renderer->CameraView({0, 0}, 4.5f));
    EXPECT_EQ(renderer->ReadPixel(100, 600), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(1180, 600), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(1200, 100), (Rgba8{0, 0, 255, 255}));
    renderer->Present();
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Picked"; });

}  // namespace
}  // namespace brasvel
