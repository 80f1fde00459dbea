// One level's answer played on another, as drawn and mirrored left to right, is found as a
// cross win; a win off the allow-list of known ones fails, and so does an entry that no longer
// wins; the list reads what it writes and names a line it cannot read.
#include <gtest/gtest.h>

#include "platform/io/Replay.h"
#include "tests/TestSupport.h"
#include "tools/solver/CrossPlay.h"
#include "tools/solver/LevelTrial.h"

namespace brasvel::test {
namespace {

using namespace solver;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;

// The shipped assets with a replays folder of the test's own (everything else linked).
std::filesystem::path AssetsWithReplays(const TempDir& dir) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "replays");
    for (const auto& entry : std::filesystem::directory_iterator(kAssets))
        if (entry.path().filename() != "replays")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
    return assets;
}

TEST(CrossPlayTest, AnotherLevelsCopyOfTheAnswerWinsAsDrawnAndItsMirrorAsMirrored) {
    TempDir dir;
    const std::filesystem::path assets = AssetsWithReplays(dir);
    const ReplayParseResult level2 = LoadReplayFile(kAssets / "replays" / "level02.txt");
    ASSERT_TRUE(level2.ok) << level2.error;
    // Level 3 "stores" level 2's answer, level 4 its mirror image; level 5 stores nothing.
    dir.Write("assets/replays/level03.txt", FormatReplay(level2.replay));
    dir.Write("assets/replays/level04.txt", FormatReplay(MirroredReplay(level2.replay)));
    const CrossPlayReport report = PlayAcross(assets, dir / "work", {2}, {2, 3, 4, 5}, 2, 900);
    EXPECT_EQ(report.plays, 4);  // two solutions, both ways; none on its own level
    EXPECT_EQ(report.missing, (std::vector<int>{2, 5}));
    EXPECT_EQ(report.wins, (std::vector<CrossPlay>{{3, 2, false}, {4, 2, true}}));
}

TEST(CrossPlayTest, MirroringFlipsEveryPointerAcrossItsScreen) {
    Replay replay;
    replay.screenWidth = 1280;
    replay.screenHeight = 720;
    replay.events = {{30, {PointerPhase::Down, {100, 200}}}, {31, {PointerPhase::Up, {640, 300}}}};
    const Replay mirrored = MirroredReplay(replay);
    EXPECT_EQ(mirrored.events[0].sample.position, (Vec2{1180, 200}));
    EXPECT_EQ(mirrored.events[1].sample.position, (Vec2{640, 300}));
    EXPECT_EQ(mirrored.events[1].frame, 31);
    EXPECT_EQ(MirroredReplay(mirrored).events, replay.events);
}

TEST(CrossPlayTest, AWinOffTheListAndAListedPlayThatNoLongerWinsFailButUnplayedEntriesStay) {
    CrossPlayReport report;
    report.wins = {{3, 2, false}, {6, 2, true}, {3, 4, true}};
    report.missing = {9};
    const std::vector<CrossPlay> allowed{
        {3, 2, false},  // still wins: kept
        {5, 2, false},  // played, no longer wins: stale
        {3, 7, false},  // level 7 not played: kept
        {9, 2, true},   // solution 9 has no replay: kept
        {2, 2, false},  // a level is never played with its own solution: kept
    };
    const CrossPlayVerdict v = JudgeCrossPlay(report, {2, 4}, {2, 3, 5, 6, 9}, allowed);
    EXPECT_EQ(v.unlisted, (std::vector<CrossPlay>{{6, 2, true}, {3, 4, true}}));
    EXPECT_EQ(v.stale, (std::vector<CrossPlay>{{5, 2, false}}));
    EXPECT_EQ(v.kept,
              (std::vector<CrossPlay>{{3, 2, false}, {3, 7, false}, {9, 2, true}, {2, 2, false}}));
    EXPECT_FALSE(v.Passes());

    report.wins = {{3, 2, false}};
    EXPECT_TRUE(JudgeCrossPlay(report, {2, 4}, {3}, {{3, 2, false}, {5, 2, false}}).Passes());
    EXPECT_FALSE(JudgeCrossPlay(report, {2, 4}, {3}, {}).Passes());
}

TEST(CrossPlayTest, AllowListReadsWhatItWritesAndNamesABadLine) {
    TempDir dir;
    const std::vector<CrossPlay> wins{{1, 5, false}, {1, 20, true}, {13, 2, false}};
    dir.Write("allowed.txt", FormatAllowedCrossWins(wins));
    std::vector<CrossPlay> read;
    std::string error;
    ASSERT_TRUE(ReadAllowedCrossWins(dir / "allowed.txt", read, error)) << error;
    EXPECT_EQ(read, wins);
    EXPECT_NE(ReadText(dir / "allowed.txt").find("Levels still to redesign: 2 5 20\n"),
              std::string::npos);

    ASSERT_TRUE(ReadAllowedCrossWins(dir / "none.txt", read, error));
    EXPECT_TRUE(read.empty());

    for (const std::string bad :
         {"solution 1 wins level 5 as upside-down", "solution 1 wins level 5",
          "solution 1 wins level 5 as drawn x", "level 5 wins solution 1 as drawn"}) {
        dir.Write("bad.txt", "# known\n\nsolution 2 wins level 3 as drawn\n" + bad + "\n");
        EXPECT_FALSE(ReadAllowedCrossWins(dir / "bad.txt", read, error)) << bad;
        EXPECT_NE(error.find("bad.txt:4:"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace brasvel::test
