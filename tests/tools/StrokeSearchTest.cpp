// The solver finds a three-star stroke for a level it can win, checks it on the required
// variants, and the stroke it stores plays back to the same win.
#include <gtest/gtest.h>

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
    EXPECT_EQ(RobustVariants(trial, s.stroke, options, false, trials), 6);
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

}  // namespace
}  // namespace brasvel::test
