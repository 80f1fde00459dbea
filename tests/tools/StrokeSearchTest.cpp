// The solver finds a three-star stroke for a level it can win, checks it on the required
// variants, and the stroke it stores plays back to the same win. Every stored solution meets
// what its level is about (each power-up taken, each lamp lit) and still wins for a player
// whose power-ups are upgraded to last longest.
#include <gtest/gtest.h>

#include <algorithm>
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

// A stroke that wins every variant is only the solution once the caller's own test passes too:
// the strokes turned down are counted, the search goes on past them, and a test nothing passes
// leaves the level unsolved within the budget.
TEST(StrokeSearchTest, ARobustStrokeTheCallerTurnsDownIsNotTheSolution) {
    TempDir work;
    SearchOptions options;
    options.maxTrials = 3000;
    std::vector<Stroke> seen;
    options.accept = [&](const Stroke& s) {
        seen.push_back(s);
        return seen.size() > 2;
    };
    const Solution s = SolveLevel(BRASVEL_SOURCE_ASSETS, work.Path(), 1, options);
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.turnedDown, 2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(s.stroke, seen.back());

    options.maxTrials = 600;
    options.accept = [](const Stroke&) { return false; };
    const Solution none = SolveLevel(BRASVEL_SOURCE_ASSETS, work.Path(), 1, options);
    EXPECT_FALSE(none.solved);
    EXPECT_GT(none.turnedDown, 0);
    EXPECT_LE(none.trials, options.maxTrials + 64);
}

TEST(StrokeSearchTest, ShiftsReachEveryWholePixelUpToTheMarginInEightDirections) {
    const std::vector<Vec2> shifts = ShiftsBetween(0, 3);
    ASSERT_EQ(shifts.size(), 24u);
    for (size_t i = 0; i < shifts.size(); ++i) {
        const float distance = static_cast<float>(i / 8 + 1);  // nearest first
        EXPECT_NEAR(shifts[i].Length(), distance, 1e-4f) << i;
    }
    EXPECT_NE(std::find_if(shifts.begin(), shifts.end(),
                           [](Vec2 s) { return s.x < -1.4f && s.y > 1.4f && s.y < 1.5f; }),
              shifts.end());  // 2 px down and to the left (y down)
    // A wider margin adds only what lies beyond the narrower one.
    const std::vector<Vec2> more = ShiftsBetween(3, 6);
    ASSERT_EQ(more.size(), 24u);
    EXPECT_NEAR(more.front().Length(), 4, 1e-4f);
    EXPECT_NEAR(more.back().Length(), 6, 1e-4f);
    EXPECT_TRUE(ShiftsBetween(3, 3).empty());
}

// A line under level 7's ball, sloping down to the right: it wins as drawn and moved 3 px in each
// of the four straight directions, the old check, but not at one shift inside that margin (2 px
// to the right).
TEST(StrokeSearchTest, AHoleInsideTheMarginIsFoundNotOnlyItsEdge) {
    TempDir work;
    LevelTrial trial(BRASVEL_SOURCE_ASSETS, work.Path(), 7);
    const Stroke line{{-4.39f, 2.66f}, {-2.89f, 2.31f}};
    const Replay replay = LevelTrial::StrokeReplay(line, trial.Mapping({1280, 720}));
    const SearchOptions options;
    for (Vec2 edge : {Vec2{3, 0}, Vec2{-3, 0}, Vec2{0, 3}, Vec2{0, -3}, Vec2{0, 0}}) {
        const TrialResult r = trial.PlayReplay(ShiftedReplay(replay, edge, 1), options.maxFrames);
        EXPECT_TRUE(r.won && r.stars == 3) << edge.x << ", " << edge.y;
    }
    const std::vector<Vec2> failing = FailingShifts(trial, replay, 3, options, false);
    ASSERT_FALSE(failing.empty());
    EXPECT_LT(failing.front().Length(), 3);
}

TEST(StrokeSearchTest, AShiftedReplayMovesEveryEventByTheScreensPixelsPerReferencePixel) {
    Replay replay;
    replay.screenWidth = 1920;
    replay.screenHeight = 1080;
    replay.events = {{30, {PointerPhase::Down, {100, 200}}}, {32, {PointerPhase::Up, {300, 400}}}};
    const Replay moved = ShiftedReplay(replay, {2, -1}, 1.5f);
    EXPECT_EQ(moved.events[0].sample.position, (Vec2{103, 198.5f}));
    EXPECT_EQ(moved.events[1].sample.position, (Vec2{303, 398.5f}));
    EXPECT_EQ(moved.events[1].frame, 32);
    EXPECT_EQ(moved.events[1].sample.phase, PointerPhase::Up);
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
