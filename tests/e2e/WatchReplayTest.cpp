// The player's own best replays through the real host: a level won by a session played as a
// hand plays it (every frame's time uneven) is kept, and "Watch" on the win panel plays it back
// to the same end, to the last bit of the character's position; a skip gets there sooner, the
// back key leaves, and the watch writes nothing: no progress, coins, stars, achievements or
// kept replay. A damaged kept replay is refused with a clear line and the level still plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/PrefKeys.h"
#include "level/BestReplays.h"
#include "level/StoredSolution.h"
#include "level/WatchSession.h"
#include "menus/LevelSelector.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Replay.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 3;
constexpr int kScriptFrames = 700;  // the uneven frames of the session, past its win
constexpr int kWatchTap = 400;      // the win panel is up and settled by then

// Level 3's stored stroke as a hand plays it: each frame a little longer or shorter than 1/60 s.
Replay HandPlayed() {
    const ReplayParseResult stored =
        LoadReplayFile(ShippedAsset(StoredSolutionFile(kLevel).string()));
    EXPECT_TRUE(stored.ok) << stored.error;
    Replay r = stored.replay;
    for (int f = 1; f <= kScriptFrames; ++f)
        r.frameTimes.push_back({f, kReplayFrameTime * (1 + 0.35f * std::sin(float(f) * 1.7f))});
    return r;
}

void Tap(Replay& r, int frame, Vec2 at) {
    r.events.push_back({frame, {PointerPhase::Down, at}});
    r.events.push_back({frame + 1, {PointerPhase::Up, at}});
}

fs::path Write(const fs::path& dir, const std::string& name, Replay r) {
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    const fs::path path = dir / name;
    EXPECT_TRUE(WriteFileAtomically(path, FormatReplay(r)));
    return path;
}

// Where a shown UI element's centre is on the screen, and whether it is shown.
std::optional<Vec2> CentreOf(GameRun& run, const std::string& name) {
    EntityRef e = run.Find(name);
    const UiRect* rect = e ? e->Get<UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    const ScreenRect& s = rect->Screen();
    return Vec2{s.x + s.w / 2, s.y + s.h / 2};
}

std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path).value_or("(missing)");
}

class WatchReplayTest : public ::testing::Test {
  protected:
    // The session alone, to learn where the win panel's "Watch" is and when the level is won.
    void SetUp() override {
        GameRun probe(probeData.Path(), std::to_string(kLevel),
                      Write(scripts.Path(), "probe.txt", HandPlayed()).string());
        ASSERT_TRUE(probe.Started());
        ASSERT_GT(probe.FramesUntil([&] { return probe.Logged("Level Won!"); }, kWatchTap), 0);
        probe.Frames(30);
        ASSERT_TRUE(probe.Find("WatchButton")) << "a kept replay shows Watch on the win panel";
        watchAt = *CentreOf(probe, "WatchButton");
        const std::vector<std::string> ends = EndLines(probe);
        ASSERT_EQ(ends.size(), 1u);
        probeEnd = ends[0];
    }

    std::vector<std::string> EndLines(GameRun& run) {
        return run.LinesStartingWith("Level " + std::to_string(kLevel) + " ended at frame");
    }

    TempDir scripts, probeData;  // the probe's data folder keeps its win
    Vec2 watchAt;
    std::string probeEnd;
};

TEST_F(WatchReplayTest, AKeptWinWatchedFromTheWinPanelEndsTheSameAndWritesNothing) {
    Replay script = HandPlayed();
    Tap(script, kWatchTap, watchAt);
    const int back = kWatchTap + 400;  // the replay played out, its win panel up
    script.events.push_back({back, {}, true});
    TempDir data;
    GameRun run(data.Path(), std::to_string(kLevel),
                Write(scripts.Path(), "watch.txt", script).string());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Frames(kWatchTap - 1));
    ASSERT_EQ(EndLines(run).size(), 1u);
    EXPECT_EQ(run.LinesStartingWith("Replay of level 3 kept: 3 stars, ").size(), 1u);
    // What the real win wrote, to compare after the watch.
    run.Prefs().Flush();
    const std::string prefs = Bytes(data / "prefs.json");
    const std::string stars = Bytes(StarsFile::PathIn(data.Path()));
    const std::string kept = Bytes(BestReplays::PathFor(data.Path(), kLevel));
    std::vector<std::pair<std::string_view, int>> progress;
    for (std::string_view key :
         {PrefKeys::TotalNumberOfCoins, PrefKeys::MaxLevelReached, PrefKeys::LevelReached})
        progress.emplace_back(key, run.Prefs().GetInt(key, -1));
    ASSERT_GT(progress[0].second, 0) << "the level's coins were taken";
    const int achievements = run.Count("Encounter the first UFO!");
    ASSERT_EQ(achievements, 1);

    ASSERT_TRUE(run.Frames(2));
    EXPECT_TRUE(run.Logged("Watching a replay of level 3"));
    ASSERT_GT(run.FramesUntil([&] { return EndLines(run).size() == 2; }, 400), 0);
    EXPECT_TRUE(run.GetWorld().WatchingTape());
    EXPECT_TRUE(run.Find("WatchBar")) << "the banner shows while watching";
    const std::vector<std::string> ends = EndLines(run);
    EXPECT_EQ(ends[1], ends[0]) << "the watch plays the win exactly as it happened";
    EXPECT_EQ(run.Count("Encounter the first UFO!"), achievements);
    EXPECT_EQ(run.LinesStartingWith("Replay of level 3 ").size(), 1u) << "nor offered again";

    // Its win is over and nothing of it reached a file.
    ASSERT_TRUE(run.Frames(30));
    EXPECT_TRUE(run.GetWorld().WatchingTape());
    run.Prefs().Flush();
    EXPECT_EQ(Bytes(data / "prefs.json"), prefs);
    EXPECT_EQ(Bytes(StarsFile::PathIn(data.Path())), stars);
    EXPECT_EQ(Bytes(BestReplays::PathFor(data.Path(), kLevel)), kept);

    ASSERT_GT(run.FramesUntil([&] { return run.GetWorld().ActiveSceneName() == "MainMenu"; },
                              back + 10 - kWatchTap),
              0)
        << "the back key leaves the watch";
    run.Frames(2);
    EXPECT_FALSE(run.GetWorld().WatchingTape());
    // What the watch set in play is gone with it (the menu counts its own session).
    for (const auto& [key, value] : progress) EXPECT_EQ(run.Prefs().GetInt(key, -1), value) << key;
    EXPECT_TRUE(run.Failures().empty()) << run.Failures().front();
}

TEST_F(WatchReplayTest, SkipRunsTheRestAtOnceToTheSameEnd) {
    // Where "Skip" is while watching, from a watch left alone.
    Replay script = HandPlayed();
    Tap(script, kWatchTap, watchAt);
    Vec2 skipAt;
    {
        TempDir data;
        GameRun run(data.Path(), std::to_string(kLevel),
                    Write(scripts.Path(), "watch.txt", script).string());
        ASSERT_TRUE(run.Frames(kWatchTap + 20));
        ASSERT_TRUE(run.Find("WatchSkip"));
        skipAt = *CentreOf(run, "WatchSkip");
    }
    Tap(script, kWatchTap + 30, skipAt);
    TempDir data;
    GameRun run(data.Path(), std::to_string(kLevel),
                Write(scripts.Path(), "skip.txt", script).string());
    ASSERT_TRUE(run.Frames(kWatchTap + 32));
    const std::vector<std::string> ends = EndLines(run);
    ASSERT_EQ(ends.size(), 2u) << "the skip ran the replay to its end within its frame";
    EXPECT_EQ(ends[1], ends[0]);
    EXPECT_FALSE(run.GetWorld().TapeRunning());
    EXPECT_FALSE(run.Find("WatchSkip")) << "nothing left to skip";
}

// The level select: its "Watch" shows in the chapter of a level with a kept replay, marks the
// levels that have one, says so for one that has not, and a press on a marked level watches it.
TEST_F(WatchReplayTest, TheLevelSelectWatchesALevelsKeptReplayToTheSameEnd) {
    GameRun run(probeData.Path(), "MainMenu");
    ASSERT_TRUE(run.Started());
    OpenFirstChapter(run);
    auto badge = [&](const char* button) {
        return run.Find(button)->Get<LevelSelector>()->WatchBadge->ActiveSelf();
    };
    ASSERT_TRUE(run.Find("WatchToggle")) << "a level of the chapter has a kept replay";
    EXPECT_FALSE(badge("Level03Button"));
    TapButton(run, "WatchToggle");
    run.Frames(1);
    EXPECT_TRUE(badge("Level03Button"));
    EXPECT_FALSE(badge("Level02Button"));
    TapButton(run, "Level02Button");
    EXPECT_TRUE(run.Logged("Toast: No replay of level 2 yet"));
    EXPECT_EQ(run.GetWorld().ActiveSceneName(), "MainMenu");
    TapButton(run, "Level03Button");
    ASSERT_TRUE(run.Frames(1));
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), kLevel);
    EXPECT_TRUE(run.GetWorld().WatchingTape());
    ASSERT_GT(run.FramesUntil([&] { return !EndLines(run).empty(); }, 400), 0);
    EXPECT_EQ(EndLines(run), (std::vector<std::string>{probeEnd}));
    EXPECT_TRUE(run.Failures().empty()) << run.Failures().front();
}

// Played on a landscape window, watched on a phone held upright or a wide monitor: the level
// runs on the screen it was played on (shown scaled), so it ends the same, and the screen is
// the viewer's again once the watching ends.
TEST_F(WatchReplayTest, AReplayWatchedOnAnotherScreenShapeEndsTheSame) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameRun run(probeData.Path(), "MainMenu");
        ASSERT_TRUE(run.Started());
        WorldEngine& world = run.GetWorld();
        world.Host().SetScreenSize(width, height);
        run.Frames(1);
        ASSERT_TRUE(WatchSession::WatchBest(world, kLevel));
        ASSERT_TRUE(run.Frames(1));
        EXPECT_EQ(world.ScreenWidth(), 1280);
        EXPECT_EQ(world.ScreenHeight(), 720);
        ASSERT_GT(run.FramesUntil([&] { return !EndLines(run).empty(); }, 400), 0);
        EXPECT_EQ(EndLines(run), (std::vector<std::string>{probeEnd}));
        world.LoadScene("MainMenu");
        ASSERT_TRUE(run.Frames(2));
        EXPECT_EQ(world.ScreenWidth(), width);
        EXPECT_EQ(world.ScreenHeight(), height);
    }
}

TEST(WatchReplayDamageTest, ADamagedKeptReplayIsRefusedAndTheLevelStillPlays) {
    TempDir data;
    const fs::path kept = BestReplays::PathFor(data.Path(), kLevel);
    data.Write(kept.filename().string(), "# kept: 3 stars, 10 ink\nscreen 1280 720\n5 up 1 2\n");
    GameRun run(data.Path(), "MainMenu");
    ASSERT_TRUE(run.Started());
    run.Frames(1);
    EXPECT_FALSE(WatchSession::WatchBest(run.GetWorld(), kLevel));
    run.Frames(2);
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), kLevel) << "the level plays instead";
    EXPECT_FALSE(run.GetWorld().WatchingTape());
    EXPECT_TRUE(
        run.Logged("Replay of level 3 refused (best_level03.txt, line 3: up while the "
                   "pointer is up); kept aside as best_level03.txt.corrupt-1"));
    EXPECT_FALSE(fs::exists(kept)) << "set aside, so the next win is kept in its place";
    EXPECT_TRUE(fs::exists(data / "best_level03.txt.corrupt-1"));
}

}  // namespace
}  // namespace brasvel::test
