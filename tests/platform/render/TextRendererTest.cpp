#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

class TextRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        log_.SetEchoToStderr(false);
        log_.StartCapture();
        RendererConfig config;
        config.width = 200;
        config.height = 100;
        config.headless = true;
        renderer_ = Renderer::Create(config);
        ASSERT_NE(renderer_, nullptr);
        text_ = std::make_unique<TextRenderer>(*renderer_, &log_, 2);
        font_ = text_->DefaultFont(20);
        ASSERT_TRUE(font_.IsValid());
    }
    void TearDown() override {
        text_.reset();
        renderer_.reset();
    }

    Logger log_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextRenderer> text_;
    FontHandle font_;
};

TEST_F(TextRendererTest, MeasuresWhatItRenders) {
    const Vec2 size = text_->Measure(font_, "Coins: 120");
    const auto img = text_->Render(font_, "Coins: 120");
    EXPECT_GT(size.x, 60);
    EXPECT_EQ(size.x, img.width);
    EXPECT_EQ(size.y, img.height);
    EXPECT_GT(text_->Measure(font_, "WWW").x, text_->Measure(font_, "iii").x);
    const Vec2 two = text_->Measure(font_, "one\nlonger line");
    EXPECT_EQ(two.x, text_->Measure(font_, "longer line").x);
    EXPECT_EQ(two.y, 2.0f * text_->LineHeight(font_));
    EXPECT_EQ(text_->Measure(font_, ""), (Vec2{}));
}

TEST_F(TextRendererTest, RendersEachStringOnceAndFontsFallBack) {
    const auto a = text_->Render(font_, "Level 3");
    EXPECT_EQ(text_->Render(font_, "Level 3").texture, a.texture);
    EXPECT_EQ(text_->CachedCount(), 1u);
    EXPECT_EQ(text_->LoadFont("/no/such/font.ttf", 20), font_);
    EXPECT_EQ(text_->LoadFont("/no/such/font.ttf", 20), font_);
    EXPECT_EQ(log_.Count("Font not found: /no/such/font.ttf"), 1);
    // A FIFO would block the open for good: never handed to the font library.
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.ttf").c_str(), 0600), 0);
    EXPECT_EQ(text_->LoadFont(dir / "pipe.ttf", 20), font_);
    EXPECT_EQ(log_.Count("Font not found: " + (dir / "pipe.ttf").string() + ": not a regular file"),
              1);
    EXPECT_NE(text_->DefaultFont(20, true), font_);
}

TEST_F(TextRendererTest, AlignmentPlacesTheBoxAroundTheAnchor) {
    const auto img = text_->Render(font_, "Win!");
    const struct {
        TextAlign align;
        TextVAlign valign;
        float left, bottom;
    } table[] = {
        {TextAlign::Left, TextVAlign::Top, 100, 50.0f - img.height},
        {TextAlign::Right, TextVAlign::Bottom, 100.0f - img.width, 50},
        {TextAlign::Center, TextVAlign::Middle, 100 - img.width / 2.0f, 50 - img.height / 2.0f},
    };
    for (const auto& row : table) {
        DrawList list;
        TextPlacement at;
        at.position = {100, 50};
        at.align = row.align;
        at.valign = row.valign;
        text_->AddText(list, {}, font_, "Win!", at);
        ASSERT_EQ(list.Vertices().size(), 4u);
        const Vec2 bl = list.Vertices()[0].position, tr = list.Vertices()[2].position;
        // Whole pixels: the box may move by up to half a pixel.
        EXPECT_NEAR(bl.x, row.left, 0.5f);
        EXPECT_NEAR(bl.y, row.bottom, 0.5f);
        EXPECT_NEAR(tr.x - bl.x, img.width, 1e-4f);
        EXPECT_NEAR(tr.y - bl.y, img.height, 1e-4f);
        EXPECT_EQ(list.Items()[0].texture, img.texture);
    }
}

TEST_F(TextRendererTest, DrawnTextShowsInItsTint) {
    DrawList list;
    TextPlacement at;
    at.position = {100, 50};
    at.align = TextAlign::Center;
    at.valign = TextVAlign::Middle;
    at.color = colors::Green;
    text_->AddText(list, {}, font_, "HHHH", at);
    renderer_->BeginFrame({0, 0, 0, 1});
    renderer_->DrawOverlay(list);
    const PixelImage img = renderer_->ReadPixels();
    renderer_->Present();
    int green = 0, other = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba8 p = img.At(x, y);
            if (p.g > 200) ++green;
            if (p.r > 0 || p.b > 0) ++other;
        }
    EXPECT_GT(green, 50);
    EXPECT_EQ(other, 0);
}

TEST_F(TextRendererTest, EndFrameDropsOnlyTextUnusedThisFrame) {
    for (const char* s : {"a", "b", "c", "d"}) text_->Render(font_, s);
    text_->EndFrame();
    EXPECT_EQ(text_->CachedCount(), 4u) << "all were drawn in the frame that ends";
    const auto kept = text_->Render(font_, "c");
    const size_t textures = renderer_->TextureCount();
    text_->EndFrame();
    EXPECT_EQ(text_->CachedCount(), 2u);
    EXPECT_EQ(renderer_->TextureCount(), textures - 2);
    EXPECT_EQ(text_->Render(font_, "c").texture, kept.texture);
}

}  // namespace
}  // namespace brasvel
