// A stored solution traced by hand: each stroke is drawn again at the hand's own pace, through
// the same points give or take a smooth drift no larger than the hand's wander, with taps and
// the back key kept in their order; the same seed gives the same hands. A solution in the middle
// of its winning area survives the traces, one on the edge of it does not.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/TestSupport.h"
#include "tools/solver/HandTrace.h"

namespace brasvel::test {
namespace {

using namespace solver;

// A stroke drawn right at 10 px a frame from frame 30 to 50, then a tap and the back key.
Replay StrokeThenTap() {
    Replay replay;
    replay.screenWidth = 1280;
    replay.screenHeight = 720;
    replay.events.push_back({30, {PointerPhase::Down, {100, 300}}});
    for (int f = 31; f < 50; ++f)
        replay.events.push_back({f, {PointerPhase::Held, {100 + 10.0f * (f - 30), 300}}});
    replay.events.push_back({50, {PointerPhase::Up, {300, 300}}});
    replay.events.push_back({70, {PointerPhase::Down, {900, 100}}});
    replay.events.push_back({70, {PointerPhase::Up, {900, 100}}});
    replay.events.push_back({80, {}, true});
    return replay;
}

HandStyle SteadyHand(float speed) {
    HandStyle hand;
    hand.speed = speed;
    return hand;
}

TEST(HandTraceTest, AStrokeIsRedrawnFrameByFrameAtTheHandsPace) {
    struct Case {
        float speed;
        int releaseFrame, tapFrame, backFrame;
    };
    for (const Case c : {Case{1, 50, 70, 80}, Case{2, 40, 50, 55}, Case{0.5f, 70, 110, 130}}) {
        SCOPED_TRACE(c.speed);
        const Replay traced = TracedReplay(StrokeThenTap(), SteadyHand(c.speed), 1);
        ASSERT_EQ(traced.events.size(), static_cast<size_t>(c.releaseFrame - 30 + 1 + 3));
        // One event a frame from the press to the release, moving evenly along the same line.
        for (int i = 0; i <= c.releaseFrame - 30; ++i) {
            const ReplayEvent& e = traced.events[i];
            EXPECT_EQ(e.frame, 30 + i);
            const PointerPhase phase = i == 0                      ? PointerPhase::Down
                                       : e.frame == c.releaseFrame ? PointerPhase::Up
                                                                   : PointerPhase::Held;
            EXPECT_EQ(e.sample.phase, phase) << i;
            EXPECT_NEAR(e.sample.position.x, 100 + 200.0f * i / (c.releaseFrame - 30), 1e-3f);
            EXPECT_NEAR(e.sample.position.y, 300, 1e-3f);
        }
        // The tap stays a tap where it was, the back key comes after it, both at the new pace.
        const size_t tap = traced.events.size() - 3;
        EXPECT_EQ(traced.events[tap].frame, c.tapFrame);
        EXPECT_EQ(traced.events[tap].sample.phase, PointerPhase::Down);
        EXPECT_EQ(traced.events[tap + 1].frame, c.tapFrame);
        EXPECT_EQ(traced.events[tap + 1].sample.phase, PointerPhase::Up);
        EXPECT_EQ(traced.events[tap + 1].sample.position, (Vec2{900, 100}));
        EXPECT_TRUE(traced.events[tap + 2].backKey);
        EXPECT_EQ(traced.events[tap + 2].frame, c.backFrame);
    }
}

TEST(HandTraceTest, AHandDriftsSmoothlyWithinItsWanderScaledToTheScreen) {
    TraceOptions options;
    options.wanderPixels = 4;
    const float scale = 1.5f;  // a 1080-pixel-high screen
    Replay wide = StrokeThenTap();
    wide.screenWidth = 1920;
    wide.screenHeight = 1080;
    float largest = 0;
    for (int hand = 0; hand < 20; ++hand) {
        const HandStyle style = PickHand(options, 12, hand);
        EXPECT_GE(style.speed, options.slowest);
        EXPECT_LE(style.speed, options.fastest);
        const Replay traced = TracedReplay(wide, style, scale);
        const Replay steady = TracedReplay(wide, SteadyHand(style.speed), scale);
        ASSERT_EQ(traced.events.size(), steady.events.size());
        Vec2 previous;
        for (size_t i = 0; i + 3 < traced.events.size(); ++i) {
            const Vec2 drift = traced.events[i].sample.position - steady.events[i].sample.position;
            EXPECT_LE(std::abs(drift.x), options.wanderPixels * scale + 1e-3f);
            EXPECT_LE(std::abs(drift.y), options.wanderPixels * scale + 1e-3f);
            largest = std::max({largest, std::abs(drift.x), std::abs(drift.y)});
            // No jitter: the drift follows the distance drawn, by at most a tenth of the wander
            // for each reference pixel (frame-to-frame noise would jump by the whole wander).
            if (i > 0) {
                const float drawn = Distance(steady.events[i].sample.position,
                                             steady.events[i - 1].sample.position) /
                                    scale;
                EXPECT_LE(std::abs(drift.x - previous.x),
                          0.11f * options.wanderPixels * scale * drawn + 1e-3f);
                EXPECT_LE(std::abs(drift.y - previous.y),
                          0.11f * options.wanderPixels * scale * drawn + 1e-3f);
            }
            previous = drift;
        }
    }
    EXPECT_GT(largest, 0.5f * options.wanderPixels * scale);  // the hands do stray
}

TEST(HandTraceTest, TheSameSeedGivesTheSameHandsAndAnotherSeedOthers) {
    TraceOptions options;
    const Replay replay = StrokeThenTap();
    const Replay first = TracedReplay(replay, PickHand(options, 9, 3), 1);
    EXPECT_EQ(TracedReplay(replay, PickHand(options, 9, 3), 1).events, first.events);
    EXPECT_NE(TracedReplay(replay, PickHand(options, 9, 4), 1).events, first.events);
    EXPECT_NE(TracedReplay(replay, PickHand(options, 34, 3), 1).events, first.events);
    options.seed = 2;
    EXPECT_NE(TracedReplay(replay, PickHand(options, 9, 3), 1).events, first.events);
}

// Level 1's stored solution lies in the middle of its winning area: every hand wins with it.
// Moved 105 px up and to the right it still wins as drawn, but a pixel further it loses: a
// knife edge, which most hands fall off.
TEST(HandTraceTest, ASolutionOnAKnifeEdgeFailsTheTracesAndARobustOneHoldsThem) {
    TempDir work;
    LevelTrial trial(BRASVEL_SOURCE_ASSETS, work.Path(), 1);
    TraceOptions options;
    options.traces = 12;
    const SearchOptions search;
    const ReplayParseResult stored = LoadReplayFile(SolutionFile(BRASVEL_SOURCE_ASSETS, 1));
    ASSERT_TRUE(stored.ok) << stored.error;
    const TraceShare robust = TraceWins(trial, 1, stored.replay, options, search);
    EXPECT_EQ(robust.traces, options.traces);
    EXPECT_EQ(robust.wins, options.traces);

    const Replay knifeEdge = ShiftedReplay(stored.replay, Vec2{0.7f, -0.7f} * 105, 1);
    const TrialResult asDrawn = trial.PlayReplay(knifeEdge, search.maxFrames);
    ASSERT_TRUE(asDrawn.won && asDrawn.stars == 3);
    const TraceShare edge = TraceWins(trial, 1, knifeEdge, options, search);
    EXPECT_LE(edge.wins, options.traces / 2);
}

}  // namespace
}  // namespace brasvel::test
