// The difficulty measure plays the same sampled strokes on every level: the first lesson, which
// many strokes win, measures easier than level 2, the same seed gives the same table, and the
// ink a win takes is what the level's ink bar lost, never more than the level has; the coins a
// play picks up are counted (the playthrough's coin figure); the sampled strokes go where the
// character falls, above it where the gravity switch starts turned over.
#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "tools/solver/Difficulty.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/StrokeSampler.h"

namespace brasvel::test {
namespace {

using namespace solver;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;

TEST(DifficultyTest, TheFirstLessonMeasuresEasierThanLevelTwoAndTheSameSeedGivesTheSameTable) {
    TempDir work;
    const LevelDifficulty first = MeasureDifficulty(kAssets, work.Path(), 1, 100, 1, 900);
    const LevelDifficulty second = MeasureDifficulty(kAssets, work.Path(), 2, 100, 1, 900);
    ASSERT_TRUE(first.problem.empty()) << first.problem;
    EXPECT_EQ(first.strokes, 100);
    EXPECT_GT(first.threeStars, 3);
    EXPECT_LE(first.threeStars, first.wins);
    EXPECT_LT(second.threeStars, first.threeStars);
    // Both stored solutions win with three stars, so each level has a best ink within its own.
    for (const LevelDifficulty& d : {first, second}) {
        EXPECT_GT(d.bestInk, 0) << d.level;
        EXPECT_LE(d.bestInk, d.maxInk) << d.level;
    }
    const LevelDifficulty again = MeasureDifficulty(kAssets, work.Path(), 1, 100, 1, 900);
    EXPECT_EQ(FormatDifficultyTable({first, second}, 100, 1),
              FormatDifficultyTable({again, second}, 100, 1));
    const std::string table = FormatDifficultyTable({first, second}, 100, 1);
    EXPECT_NE(table.find("| 1 | first | 700 | "), std::string::npos) << table;
}

TEST(DifficultyTest, InkSpentIsTheStrokesLengthUntilTheLevelsInkRunsOut) {
    TempDir work;
    LevelTrial trial(kAssets, work.Path(), 2);
    const LevelLayout layout = trial.Layout();
    ASSERT_TRUE(layout.ok) << layout.error;
    ASSERT_GT(layout.maxInk, 200);
    // A short line far below the character, and one across the whole screen, longer than the
    // level's ink, both along the bottom: the top row holds the HUD, whose controls take a
    // press that starts on them.
    const float y = layout.viewMin.y + 0.5f;
    const Stroke shortLine{{layout.viewMin.x + 1, y}, {layout.viewMin.x + 2.5f, y}};
    const Stroke longLine{{layout.viewMin.x + 0.5f, y}, {layout.viewMax.x - 0.5f, y}};
    ASSERT_GT(longLine[1].x - longLine[0].x, layout.maxInk / 72.0f);
    const TrialResult little = trial.Play(shortLine, {1280, 720}, 60);
    EXPECT_NEAR(little.inkSpent, 1.5f * 72, 4);
    const TrialResult all = trial.Play(longLine, {1280, 720}, 60);
    EXPECT_NEAR(all.inkSpent, layout.maxInk, 1);
    EXPECT_GT(all.inkUsed, layout.maxInk);  // what was asked for, not what the level allowed
}

TEST(DifficultyTest, SampledStrokesMostlyStartOnTheSideTheCharacterFallsTo) {
    TempDir work;
    // Level 7 has the gravity switch, on at the start; level 25 starts with it turned over.
    for (const auto& [level, fallsUp] : {std::pair{7, false}, std::pair{25, true}}) {
        LevelTrial trial(kAssets, work.Path(), level);
        const LevelLayout layout = trial.Layout();
        ASSERT_TRUE(layout.ok) << layout.error;
        EXPECT_EQ(layout.fallsUp, fallsUp) << level;
        StrokeSampler sampler(layout, 1);
        int above = 0;
        for (int i = 0; i < 200; ++i) above += sampler.Sample().front().y > layout.character.y;
        // Three in four start near the character on the side it falls to, the rest anywhere.
        if (fallsUp) {
            EXPECT_GT(above, 140) << level;
        } else {
            EXPECT_LT(above, 60) << level;
        }
    }
}

TEST(DifficultyTest, ATrialCountsTheLevelsCoinsAndThoseItsPlayPicksUp) {
    TempDir work;
    LevelTrial trial(kAssets, work.Path(), 1);
    // Level 1's four coins lie on its answer's way; a tap far away takes none.
    const TrialResult answer = trial.Play({{-7.0f, 1.2f}, {-4.6f, 0.4f}}, {1280, 720}, 900);
    EXPECT_TRUE(answer.won);
    EXPECT_EQ(answer.coins, 4);
    EXPECT_EQ(answer.coinsTaken, 4);
    const TrialResult tap = trial.Play({{8.0f, 4.5f}}, {1280, 720}, 300);
    EXPECT_EQ(tap.coins, 4);
    EXPECT_EQ(tap.coinsTaken, 0);
}

}  // namespace
}  // namespace brasvel::test
