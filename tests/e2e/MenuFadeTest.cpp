// The menu's fade before a level, through the real host and replays: going back (the back key
// or the panel's back button) while it runs gives the level up and clears the screen, and no
// storm of taps and back presses ever leaves the menu dark.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "platform/ui/UiImage.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

// Play, the first chapter, then level 1's button (released at frame 152), on 1280x720.
constexpr const char* kToLevel1 =
    "screen 1280 720\n110 down 640 380\n112 up 640 380\n130 down 230 265\n132 up 230 265\n"
    "150 down 370 240\n152 up 370 240\n";
constexpr const char* kBackButton = "80 70";  // the level panel's own back button

float FadeAlpha(GameRun& run) {
    EntityRef fade = run.Find("ScreenFade");
    return fade ? fade->Get<UiImage>()->Tint.a : -1;
}

std::string Save(const TempDir& dir, const std::string& text) {
    const auto path = dir.Path() / "menu.txt";
    std::ofstream(path) << text;
    return path.string();
}

struct GiveUp {
    const char* name;
    std::string after;  // what follows the level button's release
    friend void PrintTo(const GiveUp& g, std::ostream* out) { *out << g.name; }
};

class MenuFadeGiveUpTest : public ::testing::TestWithParam<GiveUp> {};

TEST_P(MenuFadeGiveUpTest, GoingBackDuringTheFadeClearsItAndTheMenuStillWorks) {
    TempDir data, files;
    // ... and, a second later, the first chapter and level 1 again, which still fades and loads.
    const std::string replay =
        Save(files, std::string(kToLevel1) + GetParam().after +
                        "230 down 230 265\n232 up 230 265\n260 down 370 240\n262 up 370 240\n");
    GameRun run(data.Path(), "MainMenu", replay);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Frames(225));
    EXPECT_EQ(run.GetWorld().ActiveSceneName(), "MainMenu") << "the level was given up";
    EXPECT_EQ(run.Count("YEss!"), 1) << "its fade had begun";
    EXPECT_EQ(FadeAlpha(run), 0) << "and is gone";
    EXPECT_TRUE(run.Find("ChaptersPanel"));
    const int loaded =
        run.FramesUntil([&] { return run.GetWorld().ActiveSceneName() == "Level01"; }, 100);
    EXPECT_GT(225 + loaded, 262 + 25) << "the second choice fades first";
    EXPECT_EQ(run.Count("YEss!"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuFadeGiveUpTest,
    ::testing::Values(GiveUp{"BackKeyAtOnce", "153 back\n"},
                      GiveUp{"BackKeyJustBeforeTheLoad", "180 back\n"},
                      GiveUp{"BackButton", std::string("165 down ") + kBackButton + "\n167 up " +
                                               kBackButton + "\n"},
                      // The level panel opened again, and left again, while the first fade ran.
                      GiveUp{"BackAndInAgainAndBack",
                             "155 back\n158 down 230 265\n160 up 230 265\n170 back\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fast taps on the menu's buttons and the back key in any order: whenever the menu has had a
// moment of calm, it is not dark.
TEST(MenuFadeStormTest, NoStormOfTapsAndBackPressesLeavesTheMenuDark) {
    // Play, the first chapter, levels 1 and 2, the panel's back button, "Stay" on the quit
    // question; nothing is the back key. Taps that lead on come more often.
    const std::optional<Vec2> actions[] = {Vec2{640, 380}, Vec2{640, 380}, Vec2{230, 265},
                                           Vec2{230, 265}, Vec2{370, 240}, Vec2{370, 240},
                                           Vec2{550, 240}, Vec2{80, 70},   Vec2{770, 470},
                                           std::nullopt,   std::nullopt};
    int gaveUp = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::stringstream text;
        text << "screen 1280 720\n";
        for (int f = 100; f < 400; f += 2 + int(random() % 12)) {
            const std::optional<Vec2> a = actions[random() % std::size(actions)];
            if (!a)
                text << f << " back\n";
            else
                text << f << " down " << a->x << " " << a->y << "\n"
                     << f + 1 << " up " << a->x << " " << a->y << "\n";
        }
        TempDir data, files;
        GameRun run(data.Path(), "MainMenu", Save(files, text.str()));
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.Frames(400 + 60));
        if (run.GetWorld().ActiveSceneName() != "MainMenu") continue;
        gaveUp += run.Count("YEss!") > 0;
        EXPECT_EQ(FadeAlpha(run), 0);
    }
    EXPECT_GT(gaveUp, 0) << "some storm chose a level and went back from it";
}

}  // namespace
}  // namespace brasvel::test
