#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace brasvel::test {
namespace {

// Fills its graphic with one triangle at the pivot, in reference pixels, and counts rebuilds.
class TriangleMaker : public Behaviour {
  public:
    void OnUiMeshRebuild(UiMesh& mesh) override {
        ++rebuilds;
        const int a = mesh.AddVertex({0, 0}, colors::Red, {0, 0});
        const int b = mesh.AddVertex({10, 0}, colors::Red, {1, 0});
        const int c = mesh.AddVertex({0, 10}, colors::Red, {0, 1});
        mesh.AddTriangle(a, b, c);
    }
    int rebuilds = 0;
};

class UiOverlayTest : public UiFixture {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RendererConfig config;
        config.width = 160;
        config.height = 90;
        config.headless = true;
        config.assetRoot = assets.Path();
        config.log = &log;
        renderer = Renderer::Create(config);
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<TextRenderer>(*renderer, &log);
        MakeUiWorld(1280, 720);
        canvas = &Canvas();
    }
    void TearDown() override {
        text.reset();
        renderer.reset();
    }

    // A fresh overlay; returns the vertices of its only item (or of item `i`).
    std::vector<MeshVertex> Item(size_t i = 0) {
        list.Clear();
        BuildOverlay(*world, list, *text, *renderer);
        if (i >= list.Items().size()) return {};
        const auto& item = list.Items()[i];
        return {list.Vertices().begin() + item.firstVertex,
                list.Vertices().begin() + item.firstVertex + item.vertexCount};
    }
    static void ExpectAt(const MeshVertex& v, float x, float y) {
        EXPECT_NEAR(v.position.x, x, 0.01f);
        EXPECT_NEAR(v.position.y, y, 0.01f);
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextRenderer> text;
    DrawList list;
    Entity* canvas = nullptr;
};

TEST_F(UiOverlayTest, ImagesFillFromTheLeftOrFromTheBottom) {
    // 200x100 with its bottom-left corner at overlay pixel (100, 50).
    Entity& bar = Element("Bar", *canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}});
    auto& image = bar.Add<UiImage>();
    image.Fill = ImageFill::Horizontal;
    image.SetFillAmount(0.25f);
    auto q = Item();
    ASSERT_EQ(q.size(), 4u);
    ExpectAt(q[0], 100, 50);
    ExpectAt(q[2], 150, 150);
    EXPECT_FLOAT_EQ(q[2].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(q[2].uv.y, 1);

    image.Fill = ImageFill::Vertical;
    image.SetFillAmount(0.5f);
    q = Item();
    ExpectAt(q[0], 100, 50);
    ExpectAt(q[2], 300, 100);
    EXPECT_FLOAT_EQ(q[2].uv.x, 1);
    EXPECT_FLOAT_EQ(q[2].uv.y, 0.5f);

    image.SetFillAmount(0);
    EXPECT_TRUE(Item().empty()) << "an empty bar draws nothing";
    image.Fill = ImageFill::None;
    ExpectAt(Item()[2], 300, 150);
}

TEST_F(UiOverlayTest, ButtonStatesTintTheImageColour) {
    Entity& e = Element("Button", *canvas);
    auto& image = e.Add<UiImage>();
    image.Tint = {1, 0.5f, 1, 1};
    auto& button = e.Add<UiButton>();
    button.PressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.DisabledColor = {1, 1, 1, 0.5f};
    EXPECT_EQ(Item()[0].color, (Color{1, 0.5f, 1, 1}));
    Press({640, 360});
    EXPECT_EQ(Item()[0].color, (Color{0.5f, 0.25f, 0.5f, 1}));
    Release({640, 360});
    button.SetInteractable(false);
    EXPECT_EQ(Item()[0].color, (Color{1, 0.5f, 1, 0.5f}));
}

TEST_F(UiOverlayTest, CanvasesDrawInSortingOrderAndTreesDepthFirst) {
    canvas->Get<UiCanvas>()->SortingOrder = 1;
    Entity& a = Element("A", *canvas);
    a.Add<UiImage>().Tint = colors::Red;
    Element("A1", a).Add<UiImage>().Tint = colors::Green;
    Entity& b = Element("B", *canvas);
    b.Add<UiImage>().Tint = colors::Blue;
    Entity& low = Canvas("Low", 0);
    Element("L", low).Add<UiImage>().Tint = colors::Magenta;
    // Hidden entities and disabled images draw nothing; their enabled children still do.
    Entity& off = Element("Off", *canvas);
    off.Add<UiImage>().Tint = colors::Yellow;
    off.SetActive(false);
    Entity& plain = Element("Plain", *canvas);
    plain.Add<UiImage>().SetEnabled(false);
    Element("Child", plain).Add<UiImage>().Tint = colors::Cyan;

    Item();
    std::vector<uint32_t> order;
    list.SortedOrder(order);
    std::vector<Color> colours;
    for (uint32_t i : order) colours.push_back(list.Vertices()[list.Items()[i].firstVertex].color);
    EXPECT_EQ(colours, (std::vector<Color>{colors::Magenta, colors::Red, colors::Green,
                                           colors::Blue, colors::Cyan}));
}

TEST_F(UiOverlayTest, PreservedAspectFitsTheSpriteInsideItsRect) {
    PixelImage wide;
    wide.width = 40;
    wide.height = 20;
    wide.rgba.assign(40 * 20 * 4, 255);
    std::filesystem::create_directories(assets / "sprites");
    ASSERT_TRUE(Renderer::SavePng(wide, assets / "sprites/wide.png"));
    Entity& e = Element("Icon", *canvas, {{0, 0}, {0, 0}, {0, 0}, {}, {100, 100}});
    auto& image = e.Add<UiImage>();
    image.SetSprite({"sprites/wide.png"});
    image.PreserveAspect = true;
    auto q = Item();
    ExpectAt(q[0], 0, 25);
    ExpectAt(q[2], 100, 75);
}

TEST_F(UiOverlayTest, TextGrowsWithTheCanvasScaleAndSitsInTheMiddleOfItsRect) {
    Entity& e =
        Element("Label", *canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100}});
    auto& label = e.Add<UiText>();
    label.Text = "Level 12";
    auto small = Item();
    ASSERT_EQ(small.size(), 4u);
    const float smallHeight = small[2].position.y - small[0].position.y;
    EXPECT_NEAR((small[0].position.x + small[2].position.x) / 2, 640, 1);
    EXPECT_NEAR((small[0].position.y + small[2].position.y) / 2, 360, 1);

    label.Align = TextAlign::Left;
    EXPECT_NEAR(Item()[0].position.x, 640 - 200, 1);

    world->Host().SetScreenSize(1920, 1080);
    auto big = Item();
    EXPECT_NEAR((big[2].position.y - big[0].position.y) / smallHeight, 1.5f, 0.1f);
    EXPECT_NEAR(big[0].position.x, 960 - 300, 1);
}

TEST_F(UiOverlayTest, MeshGraphicsAreRebuiltWhenDirtyAndDrawnAtTheirPivot) {
    Entity& e =
        Element("Particles", *canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}});
    auto& graphic = e.Add<UiMeshGraphic>();
    auto& maker = e.Add<TriangleMaker>();
    graphic.Tint = {1, 1, 1, 0.5f};
    world->RunFrame(1.0f / 60);
    EXPECT_EQ(maker.rebuilds, 1);
    auto tri = Item();
    ASSERT_EQ(tri.size(), 3u);
    ExpectAt(tri[0], 640, 360);
    ExpectAt(tri[1], 650, 360);
    ExpectAt(tri[2], 640, 370);
    EXPECT_EQ(tri[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(maker.rebuilds, 1) << "clean: not rebuilt to draw";

    e.SetLocalScale({2, 2, 1});
    graphic.SetDirty();
    world->RunFrame(1.0f / 60);
    EXPECT_EQ(maker.rebuilds, 2);
    EXPECT_EQ(graphic.Mesh().TriangleCount(), 1u) << "cleared before each rebuild";
    ExpectAt(Item()[1], 660, 360);
}

TEST_F(UiOverlayTest, TheOverlayReachesTheScreen) {
    world->Host().SetScreenSize(160, 90);
    canvas->Get<UiCanvas>()->ReferenceResolution = {160, 90};
    Element("TopLeft", *canvas, {{0, 1}, {0, 1}, {0, 1}, {}, {40, 30}}).Add<UiImage>().Tint =
        colors::Red;
    Item();
    renderer->BeginFrame();
    renderer->DrawOverlay(list);
    EXPECT_EQ(renderer->ReadPixel(5, 5), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(50, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(5, 40), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace brasvel::test
