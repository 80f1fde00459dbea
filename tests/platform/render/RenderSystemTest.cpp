// The frame as it reaches the screen: the main camera's view and background, the behaviours'
// full-screen effect, and the real executable's screenshot of a small scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/host/EngineTypes.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/PostProcessImage.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Picks a ripple for the frame, like a camera effect behaviour does.
class RippleHook : public Behaviour {
  public:
    Material Ripple{std::string(Material::kRippleShader)};
    float Amount = 0;
    PostProcessImage seen;

    void OnPostProcess(PostProcessImage& image) override {
        Ripple.SetFloat(Material::kAmount, Amount);
        image.effect = &Ripple;
        seen = image;
    }
};

class BrokenHook : public Behaviour {
  public:
    void OnPostProcess(PostProcessImage&) override { throw std::runtime_error("no shader"); }
};

bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class RenderSystemTest : public WorldFixture {
  protected:
    static constexpr int kW = 160, kH = 90;  // 9 pixels per unit at orthographic size 5

    RenderSystemTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterEngineTypes(types);
        MakeWorld();
        world->Host().SetScreenSize(kW, kH);
        auto system = std::make_unique<RenderSystem>();
        render = system.get();
        world->AddSystem(std::move(system));
    }

    void SetUp() override {
        RendererConfig config;
        config.width = kW;
        config.height = kH;
        config.headless = true;
        config.assetRoot = assets.Path();
        config.log = &log;
        std::string error;
        renderer = Renderer::Create(config, &error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    void TearDown() override {
        world.reset();  // its text renderer goes before the renderer
        renderer.reset();
    }

    Camera& MakeCamera(Vec2 at, Color background) {
        EntityRef e = world->CreateEntity("Camera");
        e->SetPosition(at);
        auto& camera = e->Add<Camera>();
        camera.BackgroundColor = background;
        return camera;
    }
    SpriteRenderer& MakeSquare(Vec2 at, float size, Color tint) {
        EntityRef e = world->CreateEntity("Square");
        e->SetPosition(at);
        auto& sprite = e->Add<SpriteRenderer>();
        sprite.Size = {size, size};
        sprite.Tint = tint;
        return sprite;
    }

    RenderSystem* render = nullptr;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderSystemTest, MainCameraViewAndBackground) {
    MakeCamera({1, 0}, {0.2f, 0.4f, 0.6f, 1});
    MakeSquare({3, 2}, 2, colors::Red);
    Frames(1);
    render->RenderFrame(*world, *renderer);
    EXPECT_TRUE(Near(renderer->ReadPixel(1, 1), {51, 102, 153, 255}));
    // (3, 2) is 2 units right of the camera and 2 up: pixel (80 + 18, 45 - 18).
    EXPECT_TRUE(Near(renderer->ReadPixel(98, 27), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(renderer->ReadPixel(80 + 18 + 12, 27), {51, 102, 153, 255}));
}

TEST_F(RenderSystemTest, BehaviourPicksTheFullScreenEffect) {
    MakeCamera({0, 0}, colors::Blue);
    // Stripes: a ripple that moves pixels changes what most of them show.
    for (int i = -9; i <= 9; ++i)
        MakeSquare({float(i), 0}, 0.5f, i % 2 ? colors::Yellow : colors::Green);
    EntityRef holder = world->CreateEntity("Effects");
    auto& hook = holder->Add<RippleHook>();
    holder->Add<BrokenHook>();
    Frames(1);

    render->RenderFrame(*world, *renderer);
    EXPECT_EQ(hook.seen.width, kW);
    EXPECT_EQ(hook.seen.height, kH);
    const PixelImage calm = renderer->ReadPixels();
    EXPECT_THAT(log.Captured(), Contains(HasSubstr("OnPostProcess failed")));

    hook.Amount = 50;
    render->RenderFrame(*world, *renderer);
    const PixelImage rippled = renderer->ReadPixels();
    int changed = 0;
    for (int x = 0; x < kW; ++x)
        if (!Near(calm.At(x, 45), rippled.At(x, 45), 8)) ++changed;
    EXPECT_GT(changed, 10);

    // A faint ripple leaves the picture as it was.
    hook.Amount = 0.001f;
    render->RenderFrame(*world, *renderer);
    const PixelImage faint = renderer->ReadPixels();
    for (int x = 0; x < kW; ++x) ASSERT_TRUE(Near(calm.At(x, 45), faint.At(x, 45), 1)) << x;
}

TEST_F(RenderSystemTest, UiOverlayIsDrawnOverTheWorldAndOutsideTheEffect) {
    MakeCamera({0, 0}, colors::Blue);
    for (int i = -9; i <= 9; ++i) MakeSquare({float(i), 0}, 0.5f, colors::Yellow);
    EntityRef holder = world->CreateEntity("Effects");
    holder->Add<RippleHook>().Amount = 50;
    world->AddSystem(std::make_unique<UiSystem>());
    EntityRef canvas = world->CreateEntity("Canvas");
    canvas->Add<UiCanvas>().ReferenceResolution = {kW, kH};
    canvas->Add<UiRect>();
    EntityRef panel = world->CreateEntity("Panel", canvas);
    auto& rect = panel->Add<UiRect>();
    rect.Size = {40, 20};
    panel->Add<UiImage>().Tint = colors::Magenta;
    Frames(1);

    render->RenderFrame(*world, *renderer);
    EXPECT_FALSE(render->OverlayList().Empty());
    ASSERT_NE(render->Text(), nullptr);
    // The panel's whole rectangle, edges included, is unbent by the ripple below it.
    for (int x : {61, 80, 98})
        for (int y : {36, 45, 54})
            EXPECT_TRUE(Near(renderer->ReadPixel(x, y), {255, 0, 255, 255})) << x << "," << y;
    EXPECT_FALSE(Near(renderer->ReadPixel(80, 70), {255, 0, 255, 255}));
}

// A finger's line has a point every pixel or so; what bends it by less than a quarter pixel
// at the zoom drawn is left out of the mesh, and only of the mesh.
TEST_F(RenderSystemTest, ALineDropsDetailFinerThanAPixelOnlyFromItsMesh) {
    MakeCamera({0, 0}, colors::Blue);
    EntityRef e = world->CreateEntity("Line");
    auto& line = e->Add<PolylineRenderer>();
    line.UseWorldSpace = true;
    line.StartWidth = line.EndWidth = 0.2f;
    // Points a fifth of a pixel apart (9 pixels a unit at this size), on a gentle bend.
    const int n = 400;
    line.SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        const float x = -4 + 8.0f * float(i) / float(n - 1);
        line.SetPosition(i, Vec3{x, 0.02f * x * x, 0});
    }
    Frames(1);
    // The very first frame drawn already knows its own zoom, so a run that draws only its last
    // frame shows the same line as one that drew them all.
    render->RenderFrame(*world, *renderer);
    EXPECT_EQ(line.MeshBuilds(), 1u);
    render->RenderFrame(*world, *renderer);
    EXPECT_EQ(line.MeshBuilds(), 1u) << "the same zoom keeps the mesh";
    EXPECT_EQ(line.Points.size(), size_t(n));
    const size_t vertices = line.CurrentMesh().vertices.size();
    EXPECT_LT(vertices, size_t(n) / 4);
    EXPECT_GE(vertices, 2u * 3u);  // still a bend, not a straight segment
    // The line still covers the screen from end to end.
    EXPECT_NEAR(line.CurrentMesh().vertices.front().position.x, -4, 0.05f);
    // Without a picture (no zoom known) every point stays.
    line.MarkDirty();
    DrawList list;
    line.Draw(list, nullptr);
    EXPECT_EQ(line.CurrentMesh().vertices.size(), 2u * n);
}

TEST_F(RenderSystemTest, WithoutACameraTheDefaultViewIsDrawn) {
    MakeSquare({0, 0}, 1, colors::White);
    Frames(1);
    render->RenderFrame(*world, *renderer);
    EXPECT_TRUE(Near(renderer->ReadPixel(80, 45), {255, 255, 255, 255}));
    const Color bg = Camera().BackgroundColor;
    EXPECT_TRUE(Near(
        renderer->ReadPixel(0, 0),
        {uint8_t(bg.r * 255 + 0.5f), uint8_t(bg.g * 255 + 0.5f), uint8_t(bg.b * 255 + 0.5f), 255}));
}

// The real executable, headless, draws the last frame of a tiny scene and saves it.
TEST(RenderScreenshotTest, HeadlessRunSavesTheLastFrame) {
    TempDir dir;
    const auto assets = dir / "assets";
    dir.Write("assets/scenes/scenes.json", R"({"version": 1, "scenes": ["Shot"]})");
    std::filesystem::create_directories(assets / "sprites");
    std::filesystem::copy_file(
        std::filesystem::path(BRASVEL_SOURCE_ASSETS) / "sprites/particle.png",
        assets / "sprites/particle.png");
    // A plain white sprite, so its tint is the colour on screen.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(white, nullptr);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white, (assets / "sprites/white.png").c_str()), 0);
    SDL_FreeSurface(white);
    dir.Write("assets/scenes/Shot.json", R"({"version": 1, "entities": [
      {"name": "Camera", "components": [{"type": "Camera", "OrthographicSize": 5,
                                         "BackgroundColor": [0.2, 0.4, 0.6, 1]}]},
      {"name": "Box", "position": [2, 1], "components": [{"type": "SpriteRenderer",
          "Sprite": "sprites/white.png", "Size": [2, 2], "Color": [1, 0.5, 0, 1]}]},
      {"name": "Line", "components": [{"type": "PolylineRenderer", "UseWorldSpace": true,
          "Points": [[-6, -4], [-2, -4]], "StartWidth": 0.3, "EndWidth": 0.3,
          "Colors": {"colorKeys": [{"color": [0, 1, 1], "time": 0}]}}]},
      {"name": "Sparks", "position": [-6, 3], "components": [{"type": "ParticleEmitter",
          "Texture": "sprites/particle.png", "Additive": true,
          "Settings": {"shape": "point", "startSpeed": 0, "startSize": 0.5}}]},
      {"name": "Tail", "position": [5, -3], "components": [{"type": "TrailRenderer"}]}]})");

    const auto shot = dir / "out.png";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                                BRASVEL_EXECUTABLE + "' --headless --scene Shot --frames 3" +
                                " --size 320x180 --screenshot '" + shot.string() + "' --assets '" +
                                assets.string() + "' --data-dir '" + (dir / "data").string() +
                                "' --log '" + (dir / "log.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "log.txt");

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << ReadText(dir / "log.txt");
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, 320);
    ASSERT_EQ(image->h, 180);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    // 18 pixels per unit: the box's centre (2, 1) is at (196, 72); the line runs at y 162.
    EXPECT_TRUE(Near(pixel(2, 2), {51, 102, 153, 255}));
    EXPECT_TRUE(Near(pixel(317, 177), {51, 102, 153, 255}));
    EXPECT_TRUE(Near(pixel(196, 72), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(pixel(70, 162), {0, 255, 255, 255}));
    SDL_FreeSurface(image);
    EXPECT_THAT(ReadText(dir / "log.txt"), ::testing::Not(HasSubstr("not found")));
}

}  // namespace
}  // namespace brasvel::test
