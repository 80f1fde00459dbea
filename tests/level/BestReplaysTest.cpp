// The kept best replays: which win replaces the kept one (more stars, then less ink; a worse or
// equal one never does), the file's text read back exactly, the bound on a kept replay, a
// damaged file refused with a clear line and set aside, and a save killed midway.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "level/BestReplays.h"
#include "platform/io/AtomicFile.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

namespace fs = std::filesystem;

class BestReplaysTest : public GameWorldFixture {
  protected:
    BestReplaysTest() { MakeGameWorld(4); }

    // A tape whose press lands at `x`, so two tapes tell apart.
    static Replay Tape(float x) {
        Replay r;
        r.screenWidth = 1280;
        r.screenHeight = 720;
        r.events = {{3, {PointerPhase::Down, {x, 10}}}, {9, {PointerPhase::Up, {x, 20}}}};
        r.frameTimes = {{2, 0.0171f}, {12, 0.0164f}};
        return r;
    }
    fs::path Kept() const { return BestReplays::PathFor(data.Path(), 4); }
};

TEST_F(BestReplaysTest, OnlyAWinWithMoreStarsOrAsManyWithLessInkReplacesTheKeptOne) {
    struct Case {
        int stars;
        float ink;
        bool replaces;
    };
    const Case cases[] = {
        {3, 100, true},   // nothing kept yet
        {2, 50, false},   // fewer stars, however little ink
        {3, 100, false},  // as good is not better
        {3, 120, false}, {3, 99.5f, true}, {3, 99.5f, false},
    };
    float keptX = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const float x = 100 + float(i);
        EXPECT_EQ(BestReplays::Offer(*world, 4, c.stars, c.ink, Tape(x)), c.replaces) << i;
        if (c.replaces) keptX = x;
        const std::optional<BestReplays::Kept> kept = BestReplays::Read(*world, 4);
        ASSERT_TRUE(kept) << i;
        EXPECT_EQ(kept->tape.events, Tape(keptX).events) << i;
    }
    const std::optional<BestReplays::Kept> kept = BestReplays::Read(*world, 4);
    EXPECT_EQ(kept->stars, 3);
    EXPECT_EQ(kept->ink, 99.5f);
    EXPECT_EQ(kept->tape.frameTimes, Tape(0).frameTimes) << "the frame times to the last bit";
    EXPECT_EQ(Lines("Replay of level 4 kept").size(), 2u);
    EXPECT_EQ(Lines("Replay of level 4 not kept: the kept one won 3 stars with 100 ink").size(),
              3u);
    EXPECT_EQ(Lines("Replay of level 4 not kept: the kept one won 3 stars with 99.5 ink").size(),
              1u);
    // A better win of another level leaves this one's alone.
    EXPECT_TRUE(BestReplays::Offer(*world, 5, 3, 1, Tape(7)));
    EXPECT_EQ(BestReplays::Read(*world, 4)->tape.events, Tape(keptX).events);
}

TEST_F(BestReplaysTest, AnAttemptTooLongToKeepIsRefusedAndTheKeptOneStays) {
    ASSERT_TRUE(BestReplays::Offer(*world, 4, 1, 300, Tape(1)));
    const std::string before = *ReadWholeFile(Kept());
    Replay longOne = Tape(2);
    for (int f = 20; longOne.frameTimes.size() * 12 < BestReplays::kMaxBytes; ++f)
        longOne.frameTimes.push_back({f, 0.0123f});
    EXPECT_FALSE(BestReplays::Offer(*world, 4, 3, 10, longOne));
    EXPECT_EQ(*ReadWholeFile(Kept()), before);
    EXPECT_EQ(
        Lines("Replay of level 4 not kept: the attempt is longer than a kept replay holds").size(),
        1u);
}

TEST_F(BestReplaysTest, ADamagedFileIsRefusedByLineSetAsideAndTheNextWinKept) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"screen 1280 720\n3 down 1 2\n", "line 1: expected \"# kept: <stars> stars, <ink> ink\""},
        {"# kept: 4 stars, 10 ink\nscreen 1280 720\n", "line 1: expected"},
        {"# kept: 3 stars, nan ink\nscreen 1280 720\n", "line 1: expected"},
        {"# kept: 3 stars, 10 ink\nscreen 1280 720\n3 up 1 2\n", "line 3: up while the pointer"},
        {"# kept: 3 stars, 10 ink\n", "line 0: no screen line"},
    };
    for (const Case& c : cases) {
        log.ClearCaptured();
        ASSERT_TRUE(WriteFileAtomically(Kept(), c.text));
        EXPECT_FALSE(BestReplays::Read(*world, 4)) << c.text;
        const std::vector<std::string> lines =
            Lines("Replay of level 4 refused (best_level04.txt, ");
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("; kept aside as best_level04.txt.corrupt-"), std::string::npos)
            << lines[0];
        EXPECT_FALSE(fs::exists(Kept()));
    }
    EXPECT_TRUE(BestReplays::Offer(*world, 4, 0, 900, Tape(3))) << "any win beats a damaged one";
    EXPECT_EQ(BestReplays::Read(*world, 4)->stars, 0);
}

// A child keeps ever better wins of a long attempt (a save takes a while) and is killed at
// seeded random moments: the kept replay is always one whole save, never lost or torn. The
// child tells each finished save down a pipe and the kill comes a few saves in, at a random
// moment of the next one, so the test holds on a slow machine (a sanitizer build) as on a fast.
TEST_F(BestReplaysTest, AKillWhileKeepingLeavesTheLastWholeBest) {
    Replay big = Tape(1);
    for (int f = 20; f < 20000; ++f) big.frameTimes.push_back({f, 0.0123f + float(f % 7) * 1e-4f});
    ASSERT_TRUE(BestReplays::Offer(*world, 4, 3, 100000, big));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> savesFirst(0, 2);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    float best = 100000;
    for (int kill = 0; kill < 40; ++kill) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(saved[0]);
            log.SetEchoToStderr(false);
            for (float ink = best - 1;; ink -= 1) {
                if (!BestReplays::Offer(*world, 4, 3, ink, big)) ::_exit(3);
                const char done = 1;
                if (::write(saved[1], &done, 1) != 1) ::_exit(4);
            }
        }
        ::close(saved[1]);
        for (int n = savesFirst(rng); n > 0; --n) {
            char done = 0;
            ASSERT_EQ(::read(saved[0], &done, 1), 1) << "the keeper stopped at kill " << kill;
        }
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        ::close(saved[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the keeper stopped by itself at kill " << kill;
        log.ClearCaptured();
        const std::optional<BestReplays::Kept> kept = BestReplays::Read(*world, 4);
        ASSERT_TRUE(kept) << "kill " << kill << ": " << log.Captured().front();
        ASSERT_LE(kept->ink, best) << "kill " << kill;
        ASSERT_EQ(kept->tape.frameTimes, big.frameTimes) << "kill " << kill;
        best = kept->ink;
        RemoveLeftoverTempFilesIn(data.Path());  // as the next start does
    }
    EXPECT_LT(best, 100000) << "no save was ever finished before a kill";
}

}  // namespace
}  // namespace brasvel::test
