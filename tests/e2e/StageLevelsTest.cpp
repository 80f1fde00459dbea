// The stage's levels played whole by their shipped replays: level 6 over its moving scenery,
// level 7 carried up by the UFO's beam, level 1's tutorial hint and level 3's lamp with its
// ripple; and the background a 4:3 and a 16:10 screen really show.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/RipplePostProcessor.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

constexpr int kWinWithin = 600;

EntityRef Character(GameRun& run) {
    return run.GetWorld().FindWithTag("LightCharacter");
}

TEST(StageLevelsTest, Level6IsWonOverTheRockingSeesawAndTheLift) {
    TempDir data;
    GameRun run(data.Path(), "6", "level06.txt");
    WorldEngine& w = run.GetWorld();
    const Vec3 lift = w.Find("Lift")->Position();
    const float seesaw = w.Find("Seesaw")->Rotation().z;
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
    EXPECT_FALSE(run.Logged("Lose Level!"));
    EXPECT_NE(w.Find("Lift")->Position(), lift);
    EXPECT_NE(w.Find("Seesaw")->Rotation().z, seesaw);
}

TEST(StageLevelsTest, Level7TheBeamCarriesTheCharacterUpOntoTheShelf) {
    TempDir data;
    GameRun run(data.Path(), "7", "level07.txt");
    float lowestInBeam = 1e9f, highestAfter = -1e9f;
    bool lifted = false;
    const int frames = run.FramesUntil(
        [&] {
            EntityRef c = Character(run);
            if (!c) return run.Logged("Level Won!");
            auto* body = c->Get<Rigidbody2D>();
            const float y = c->Position().y;
            if (body && body->GetGravityScale() == -1) {
                lifted = true;
                lowestInBeam = std::min(lowestInBeam, y);
            } else if (lifted) {
                highestAfter = std::max(highestAfter, y);
            }
            return run.Logged("Level Won!");
        },
        kWinWithin);
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(lifted);
    EXPECT_GT(highestAfter, lowestInBeam + 2) << "the beam lifted it onto the shelf";
    EXPECT_EQ(run.Count("Entered the UFO zone!"), 1);
    EXPECT_EQ(run.Count("Exited the UFO zone!"), 1);
    EXPECT_FALSE(run.Logged("Lose Level!"));
}

TEST(StageLevelsTest, Level1ShowsItsTutorialHintOnTheWay) {
    TempDir data;
    GameRun run(data.Path(), "1", "level01.txt");
    ASSERT_GT(
        run.FramesUntil([&] { return bool(run.GetWorld().Find("TutorialHint")); }, kWinWithin), 0);
    EXPECT_FALSE(run.GetWorld().Find("TutorialZone")) << "shown once: the trigger is gone";
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
}

TEST(StageLevelsTest, Level3sLampLightsAndRipplesThePicture) {
    TempDir data;
    GameRun run(data.Path(), "3", "level03.txt");
    float strongest = 0;
    ASSERT_GT(run.FramesUntil(
                  [&] {
                      if (auto* r = run.GetWorld().FindComponent<RipplePostProcessor>())
                          strongest = std::max(strongest, r->Amount());
                      return run.Logged("Level Won!");
                  },
                  kWinWithin),
              0);
    EXPECT_TRUE(run.Logged("Glow off i: 0"));
    EXPECT_GT(strongest, 40);
}

// ---- the background of each screen shape ----------------------------------------------------

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // The colour at (u, v) in 0..1 of the picture.
    Rgba8 At(float u, float v) const {
        const int x = std::min(surface->w - 1, int(u * float(surface->w)));
        const int y = std::min(surface->h - 1, int(v * float(surface->h)));
        const uint8_t* p =
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Mean difference per channel between the screenshot and a picture laid over the whole
// screen, over a band of sky that the level leaves bare: below its hint, above its stars,
// clear of the HUD along the top.
double Difference(const Picture& shot, const Picture& picture) {
    double sum = 0;
    int n = 0;
    for (float v = 0.31f; v < 0.39f; v += 0.01f)
        for (float u = 0.46f; u < 0.70f; u += 0.01f) {
            const Rgba8 a = shot.At(u, v), b = picture.At(u, v);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            n += 3;
        }
    return sum / n;
}

class BandScreenshot : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(BandScreenshot, TheLevelShowsTheBackgroundOfItsBand) {
    const auto [size, band] = GetParam();
    TempDir dir;
    const auto shot = dir.Path() / "shot.png";
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + BRASVEL_EXECUTABLE +
        "' --headless --scene 2 --frames 5 --size " + size + " --screenshot '" + shot.string() +
        "' --assets '" + BRASVEL_SOURCE_ASSETS + "' --data-dir '" + (dir.Path() / "data").string() +
        "' --log '" + (dir.Path() / "log.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Picture screen(shot.string());
    const std::string sprites = std::string(BRASVEL_SOURCE_ASSETS) + "/sprites/";
    const Picture own(sprites + "bg_chapter1_" + band + ".png");
    const Picture wide(sprites + "bg_chapter1.png");
    ASSERT_TRUE(screen.surface && own.surface && wide.surface);
    const double ownDiff = Difference(screen, own);
    const double wideDiff = Difference(screen, wide);
    EXPECT_LT(ownDiff, 6) << "the band's own picture, laid over the whole screen";
    EXPECT_LT(ownDiff * 2, wideDiff) << "and clearly not the 16:9 one";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandScreenshot,
                         ::testing::Values(std::tuple{"1024x768", "4x3"},
                                           std::tuple{"1280x800", "16x10"}),
                         [](const auto& info) {
                             return "Band" + std::string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace brasvel::test
