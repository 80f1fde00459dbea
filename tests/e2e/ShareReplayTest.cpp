// A replay leaves one player's game as a file or a link and opens in another's: the export
// writes what --watch and a page's link open, a damaged or foreign one is refused on screen and
// in the log without a crash, and nothing of the watcher's progress changes either way.
#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>

#include "menus/LevelSelector.h"
#include "menus/ReplayExporter.h"
#include "platform/environment/PageQuery.h"
#include "platform/io/SharedReplay.h"
#include "platform/services/Sharing.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What a data folder holds of the player's progress: every file with its content, but the log,
// the lock and the preferences' backup, and the preferences without the count of sessions
// (which every start of the game raises, watched or not).
std::map<std::string, std::string> Progress(const fs::path& dataDir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
        const std::string name = fs::relative(e.path(), dataDir).string();
        if (!e.is_regular_file() || name == "log.txt" || name.find("lock") != std::string::npos ||
            name.find(".bak") != std::string::npos)
            continue;
        std::string text = ReadText(e.path());
        if (name == "prefs.json") {
            nlohmann::json prefs = nlohmann::json::parse(text);
            prefs["values"].erase("TotalNrOfSessions");
            text = prefs.dump();
        }
        out[name] = text;
    }
    return out;
}

// Whether the entity of that name is there and shown (a search finds only what is shown).
bool Shown(GameRun& run, const std::string& name) {
    EntityRef e = run.Find(name);
    return e && e->ActiveInHierarchy();
}

Replay StoredSolution7() {
    const ReplayParseResult r = LoadReplayFile(ShippedAsset("replays/level07.txt"));
    EXPECT_TRUE(r.ok) << r.error;
    return r.replay;
}

HostOptions Watching(const fs::path& dataDir, const fs::path& file) {
    HostOptions o;
    o.dataDir = dataDir.string();
    o.logFile = (dataDir / "log.txt").string();
    o.watchFile = file.string();
    return o;
}

TEST(ShareReplayTest, TheDesktopExportIsAFileNamedAfterTheLevelThatOpensAsTheReplay) {
    TempDir dir;
    GameRun run(dir / "data", "Level07");
    ASSERT_TRUE(run.Started());
    const Replay replay = StoredSolution7();
    const std::string shown = ReplayExporter::Export(run.GetWorld(), 7, replay);
    const fs::path file = dir / "data" / "exports" / "Level07.replay";
    EXPECT_EQ(shown, "Replay saved: Level07.replay\nin " + file.parent_path().string());
    // The log writes the line break escaped.
    EXPECT_TRUE(
        run.Logged("Toast: Replay saved: Level07.replay\\nin " + file.parent_path().string()));
    // Two lines, on a panel grown to hold them, for twice a toast's time.
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "ToastPanel"));
    EXPECT_EQ(run.Find("ToastText")->Get<UiText>()->Text, shown);
    EXPECT_GT(run.Find("ToastPanel")->Get<UiRect>()->Size.y, 64 + 30);
    run.Frames(180);
    EXPECT_TRUE(Shown(run, "ToastPanel")) << "gone before its second line could be read";
    run.Frames(90);
    EXPECT_FALSE(Shown(run, "ToastPanel"));
    const SharedReplayResult opened = LoadSharedReplayFile(file);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.shared.scene, "Level07");
    EXPECT_EQ(opened.shared.replay.events, replay.events);
    // Exported again (a better win since), the file is replaced whole, with no leftovers.
    ReplayExporter::Export(run.GetWorld(), 7, replay);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

TEST(ShareReplayTest, InAPageTheExportIsALinkOnTheClipboardWhoseFragmentOpens) {
    TempDir dir;
    GameRun run(dir / "data", "Level07");
    ASSERT_TRUE(run.Started());
    auto* sharing = dynamic_cast<RecordingSharing*>(run.GetWorld().Context().Find<Sharing>());
    ASSERT_NE(sharing, nullptr);
    sharing->SetPageAddress("https://brasvel.example/play/?scene=1");
    const Replay replay = StoredSolution7();
    const std::string shown = ReplayExporter::Export(run.GetWorld(), 7, replay);
    ASSERT_EQ(sharing->Copied().size(), 1u);
    const std::string& link = sharing->Copied()[0];
    const std::string start = "https://brasvel.example/play/?scene=1#watch=1.";
    ASSERT_EQ(link.rfind(start, 0), 0u) << link;
    EXPECT_THAT(shown, HasSubstr("Link copied: " + link.substr(0, 30)));
    std::vector<std::string> rejected;
    const auto fragment = ParsePageFragment(link.substr(link.find('#')), rejected);
    ASSERT_TRUE(fragment);
    const SharedReplayResult opened = DecodeSharedReplay(*fragment);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.shared.replay.events, replay.events);
    EXPECT_FALSE(fs::exists(dir / "data" / "exports")) << "a page writes no file";
}

// A data folder with progress in it: level 1 won by its stored solution, then the menu opened
// (which reports the stars and counts the session) as a watch opens it.
void PlayLevel1(const fs::path& dataDir) {
    {
        GameRun run(dataDir, "Level01", "level01.txt");
        ASSERT_TRUE(run.Started());
        run.Frames(900);
        ASSERT_TRUE(run.Logged("Level Won!"));
    }
    GameRun menu(dataDir, "MainMenu");
    ASSERT_TRUE(menu.Started());
    menu.Frames(120);
}

// The one line a level's end writes, from the frames of `run` until it comes.
std::string EndLine(GameRun& run, int level, int limit) {
    const std::string start = "Level " + std::to_string(level) + " ended at frame ";
    run.FramesUntil([&] { return !run.LinesStartingWith(start).empty(); }, limit);
    const auto lines = run.LinesStartingWith(start);
    return lines.empty() ? "no end line" : lines.front();
}

TEST(ShareReplayTest, AWatchedReplayEndsAsThePlayDidAndLeavesTheProgressAsItWas) {
    TempDir dir;
    std::string played;
    {
        GameRun run(dir / "player", "Level07", ShippedAsset("replays/level07.txt"));
        ASSERT_TRUE(run.Started());
        played = EndLine(run, 7, 1500);
        ASSERT_THAT(played, HasSubstr(": won, 3 stars"));
        // The player exports the win the game kept, with the win panel's control.
        run.Frames(120);
        ASSERT_TRUE(Shown(run, "ExportButton"));
        EntityRef control = run.Find("ExportButton");
        control->Get<ReplayExporter>()->ExportReplay();
    }
    const fs::path sent = dir / "player" / "exports" / "Level07.replay";
    ASSERT_TRUE(fs::exists(sent));

    // Another player, with progress of their own (level 7 not won), opens it.
    const fs::path data = dir / "watcher";
    PlayLevel1(data);
    const auto before = Progress(data);
    GameRun watch(Watching(data, sent));
    ASSERT_TRUE(watch.Started());
    EXPECT_EQ(EndLine(watch, 7, 1500), played);
    EXPECT_TRUE(watch.Logged("Watching a replay of level 7"));
    EXPECT_TRUE(watch.Failures().empty()) << watch.Failures().front();
    watch.Frames(120);
    // The watcher has kept no win of this level: the win panel offers none to export.
    ASSERT_TRUE(Shown(watch, "WinPanel"));
    EXPECT_FALSE(Shown(watch, "ExportButton"));
    watch.Frames(480);
    EXPECT_EQ(Progress(data), before);
}

// The level select: a chapter with a kept replay offers "Export" beside "Watch"; turned on, a
// level's button exports its kept replay instead of playing, and "Watch" turns it off again.
TEST(ShareReplayTest, TheLevelSelectExportsALevelsKeptReplay) {
    TempDir dir;
    const fs::path data = dir / "data";
    {
        GameRun run(data, "Level07", ShippedAsset("replays/level07.txt"));
        ASSERT_TRUE(run.Started());
        ASSERT_THAT(EndLine(run, 7, 1500), HasSubstr(": won, 3 stars"));
        run.Frames(60);
    }
    GameRun run(data, "MainMenu");
    ASSERT_TRUE(run.Started());
    OpenFirstChapter(run);
    auto word = [&](const char* control) {
        return run.Find(control)->GetInChildren<UiText>()->Text;
    };
    ASSERT_TRUE(Shown(run, "ExportToggle")) << "level 7 of the chapter has a kept replay";
    EXPECT_EQ(word("ExportToggle"), "Export");
    auto badge = [&](const char* button) {
        return run.Find(button)->Get<LevelSelector>()->WatchBadge->ActiveSelf();
    };
    EXPECT_FALSE(badge("Level07Button"));
    TapButton(run, "ExportToggle");
    run.Frames(1);
    EXPECT_EQ(word("ExportToggle"), "Play");
    EXPECT_TRUE(badge("Level07Button")) << "the levels with a replay to export are marked";
    EXPECT_FALSE(badge("Level01Button"));
    TapButton(run, "Level07Button");
    run.Frames(2);
    EXPECT_EQ(run.GetWorld().ActiveSceneName(), "MainMenu") << "exported, not played";
    const SharedReplayResult opened = LoadSharedReplayFile(data / "exports" / "Level07.replay");
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.shared.scene, "Level07");
    EXPECT_EQ(run.LinesStartingWith("Toast: Replay saved: Level07.replay").size(), 1u);
    TapButton(run, "Level02Button");
    EXPECT_TRUE(run.Logged("Toast: No replay of level 2 yet"));
    // "Watch" takes over: one mode at a time.
    TapButton(run, "WatchToggle");
    run.Frames(1);
    EXPECT_EQ(word("ExportToggle"), "Export");
    EXPECT_EQ(word("WatchToggle"), "Play");
    EXPECT_TRUE(run.Failures().empty()) << run.Failures().front();
}

TEST(ShareReplayTest, ADamagedOrForeignReplayIsRefusedOnScreenAndTheProgressStays) {
    TempDir dir;
    const fs::path data = dir / "data";
    PlayLevel1(data);
    const auto before = Progress(data);
    ASSERT_FALSE(before.empty());

    SharedReplay shared{"Level07", StoredSolution7()};
    const std::string good = EncodeSharedReplay(shared);
    std::string flipped = good;
    flipped[good.size() / 3] = flipped[good.size() / 3] == 'x' ? 'y' : 'x';
    struct Case {
        const char* what;
        std::string content;  // none: no file
        const char* reason;
    } cases[] = {
        {"a character changed", flipped, "damaged"},
        {"cut short", good.substr(0, good.size() * 2 / 3), "damaged"},
        {"too large", std::string(kMaxSharedReplayChars + 100, 'A'), "larger than"},
        {"a replay's plain text", ReadText(ShippedAsset("replays/level07.txt")),
         "not a shared replay"},
        {"a later format", "7." + good.substr(2), "newer version"},
        {"a scene this game lacks", EncodeSharedReplay({"Level99", shared.replay}),
         "scene this game does not have (Level99)"},
        {"a scene that is not a level", EncodeSharedReplay({"MainMenu", shared.replay}),
         "not of a level of this game (MainMenu)"},
        {"missing", "", "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "friend.replay";
        fs::remove(file);
        if (!c.content.empty()) dir.Write("friend.replay", c.content);
        GameRun run(Watching(data, file));
        ASSERT_TRUE(run.Started());
        // Said once the loading panel has gone, where the player sees it.
        const std::string toast = "Toast: This replay won't play:\\n";  // the log escapes it
        ASSERT_GT(run.FramesUntil([&] { return !run.LinesStartingWith(toast).empty(); }, 300), 0);
        EXPECT_FALSE(Shown(run, "LoadingPanel"));
        ASSERT_TRUE(run.Frames(120));
        EXPECT_EQ(run.GetWorld().ActiveSceneName(), "MainMenu");
        const auto toasts = run.LinesStartingWith(toast);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_THAT(toasts[0], HasSubstr(c.reason));
        const auto logged =
            run.LinesStartingWith("Shared replay " + file.string() + " not watched: ");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_THAT(logged[0], HasSubstr(c.reason));
        EXPECT_TRUE(run.Failures().empty()) << run.Failures().front();
        run.Frames(1);  // the run ends, saving what it would
    }
    EXPECT_EQ(Progress(data), before);
}

}  // namespace
}  // namespace brasvel::test
