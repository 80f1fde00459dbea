// The solver finds a three-star stroke for a level it can win, checks it on the required
// variants, and the stroke it stores plays back to the same win. Every stored solution meets
// what its level is about (each power-up taken, each lamp lit) and still wins for a player
// whose power-ups are upgraded to last longest.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/TestSupport.h"
#include "tools/solver/StrokeSearch.h"

namespace brasvel::test {
namespace {

using namespace solver;

TEST(StrokeSearchTest, SolvesLevelOneRobustlyAndTheStrokeReplaysToTheSameWin) {
    TempDir work;
    SearchOptions options;
    options.maxTrials = 3000;
    const Solution s = SolveLevel(BRASVEL_SOURCE_ASSETS, work.Path(), 1, options);
    ASSERT_TRUE(s.solved) << "best: " << s.bestStars << " stars after " << s.trials << " plays";
    EXPECT_GE(s.marginPixels, kMarginSteps[0]);
    EXPECT_LE(s.trials, options.maxTrials + 64);  // the margin check may run past the budget

    LevelTrial trial(BRASVEL_SOURCE_ASSETS, work.Path(), 1);
    int trials = 0;
    EXPECT_EQ(RobustVariants(trial, s.stroke, options, false, trials), kRequiredVariants);
    const TrialResult again = trial.Play(s.stroke, {1280, 720}, options.maxFrames);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.stars, 3);
}

TEST(StrokeSearchTest, ALevelThatCannotStartIsReportedNotSolved) {
    TempDir work;
    const Solution s = SolveLevel(work.Path() / "no-assets", work.Path(), 1, SearchOptions{});
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.problem.empty());
}

TEST(StrokeSearchTest, StoredSolutionsMeetTheirLevelsAndSurviveUpgradedPowerUps) {
    TempDir work;
    const std::filesystem::path assets = BRASVEL_SOURCE_ASSETS;
    int checked = 0;
    for (int level = 1; level <= 45; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "replays/level%02d.txt", level);
        // The first loop's replays are written by hand as pointer events, not as a stroke.
        const Stroke stroke = ReadStoredStroke(assets / name);
        if (stroke.empty()) continue;
        ++checked;
        LevelTrial trial(assets, work.Path(), level);
        for (const bool upgraded : {false, true}) {
            const TrialResult r =
                trial.Play(stroke, {1280, 720}, 900, false, {.upgradedPowerUps = upgraded});
            EXPECT_TRUE(r.won && r.stars == 3)
                << "level " << level << (upgraded ? " with upgrades" : "") << ": " << r.stars
                << " stars";
            EXPECT_EQ(r.unmet, 0) << "level " << level << ": pickups or lamps missed";
        }
    }
    EXPECT_GE(checked, 38);  // every level the solver laid out, 8 to 45
}

}  // namespace
}  // namespace brasvel::test
