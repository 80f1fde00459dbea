// The data folder as a crashing phone or a hostile user leaves it: two copies of the game on
// one folder, leftovers of killed saves, and every kind of damaged file, each started through
// the real executable to the menu with nothing good lost.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "frame/SavingNotice.h"
#include "frame/Toast.h"
#include "platform/io/AtomicFile.h"
#include "tests/e2e/GameRunSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWinWithin = 900;

TEST(DataFolderTest, ASecondCopyOnTheSameFolderSavesNothingAndDeletesNothing) {
    TempDir data;
    GameRun owner(data.Path(), "MainMenu");
    ASSERT_TRUE(owner.Started());
    owner.Frames(5);
    ASSERT_TRUE(owner.GetHost().DataFolderWritable());
    owner.Prefs().Flush();  // the owner's saves have landed before the second copy starts
    const std::string prefsBefore = ReadText(data / "prefs.json");
    const std::string starsBefore = ReadText(data / "stars.xml");
    data.Write("stars.xml.tmp-AbC123", "the owner is writing this");

    {
        GameRun second(data.Path(), "1", "level01.txt");
        ASSERT_TRUE(second.Started());
        EXPECT_FALSE(second.GetHost().DataFolderWritable());
        EXPECT_EQ(second.LinesStartingWith("Data folder ").size(), 1u);
        ASSERT_GT(second.FramesUntil([&] { return second.Logged("Level Won!"); }, kWinWithin), 0);
        second.Frames(5);
    }
    // The second copy won level 1 but changed nothing on disk, nor removed the owner's file.
    EXPECT_EQ(ReadText(data / "prefs.json"), prefsBefore);
    EXPECT_EQ(ReadText(data / "stars.xml"), starsBefore);
    EXPECT_TRUE(fs::exists(data / "stars.xml.tmp-AbC123"));
}

TEST(DataFolderTest, TheOwnerRemovesEveryLeftoverOfAKilledSaveAndNothingElse) {
    TempDir data;
    for (const char* name : {"stars.xml.tmp-AbC123", "game_services.json.tmp-x1Y2z3",
                             "prefs.json.tmp-qQ1234", "prefs.json.bak.tmp-Zz9Yy8"})
        data.Write(name, "torn");
    data.Write("notes.tmp-short", "not a leftover of ours");
    GameRun run(data.Path(), "MainMenu");
    ASSERT_TRUE(run.Started());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data.Path()))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            left.push_back(e.path().filename().string());
    EXPECT_THAT(left, ::testing::ElementsAre("notes.tmp-short"));
}

// The good state every case starts from; one file of it is then damaged.
void WriteGoodState(const TempDir& data) {
    const std::string prefs =
        R"({"version": 1, "values": {"MaxLevelReached": 5, "StarsXmlCreated": 1, )"
        R"("TotalNumberOfCoins": 120, "TotalNumberOfStars": 9}})";
    data.Write("prefs.json", prefs);
    data.Write("prefs.json.bak", prefs);
    data.Write("stars.xml", StarsXmlText({3, 2, 1, 3}));
    data.Write("game_services.json",
               R"({"version": 1, "achievements": {"x": 100}, "leaderboards": {"y": 9}})");
}

struct Damage {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> make;
    bool needsNonRoot = false;  // permissions do not stop root
};

void Text(const fs::path& p, const std::string& text) {
    fs::remove_all(p);
    WriteFileAtomically(p, text);
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> cases = [] {
        std::vector<Damage> v;
        for (const char* file : {"prefs.json", "stars.xml", "game_services.json"}) {
            v.push_back({"empty", file, [](const fs::path& p) { Text(p, ""); }});
            v.push_back({"truncated", file, [](const fs::path& p) {
                             Text(p, ReadText(p).substr(0, ReadText(p).size() / 2));
                         }});
            v.push_back({"garbage", file, [](const fs::path& p) { Text(p, "\x01\xff{<<\x7f"); }});
            v.push_back({"huge", file, [](const fs::path& p) {
                             Text(p, std::string(17 * 1024 * 1024, ' ') + "{");
                         }});
            v.push_back({"folder", file, [](const fs::path& p) {
                             fs::remove(p);
                             fs::create_directories(p / "inside");
                         }});
            v.push_back({"fifo", file, [](const fs::path& p) {
                             fs::remove(p);
                             ::mkfifo(p.c_str(), 0600);
                         }});
            v.push_back(
                {"unreadable", file, [](const fs::path& p) { fs::permissions(p, {}); }, true});
        }
        v.push_back({"missing", "stars.xml", [](const fs::path& p) { fs::remove(p); }});
        v.push_back({"wrong_types", "prefs.json", [](const fs::path& p) {
                         Text(p, R"({"version": 1, "values": {"MaxLevelReached": "5",)"
                                 R"( "StarsXmlCreated": [1], "TotalNumberOfCoins": 120}})");
                     }});
        v.push_back({"out_of_range", "prefs.json", [](const fs::path& p) {
                         Text(p, R"({"version": 1, "values": {"MaxLevelReached": 1e400}})");
                     }});
        v.push_back({"out_of_range", "game_services.json", [](const fs::path& p) {
                         Text(p, R"({"version": 1, "achievements": {"x": 1e400},)"
                                 R"( "leaderboards": {}})");
                     }});
        v.push_back({"wrong_types", "stars.xml", [](const fs::path& p) {
                         Text(p, StarsXmlText({3, 2, 1, 3})
                                     .replace(StarsXmlText({3, 2, 1, 3}).find("<stars>2"), 8,
                                              "<stars>two"));
                     }});
        v.push_back({"out_of_range", "stars.xml", [](const fs::path& p) {
                         Text(p, StarsXmlText({3, 2, 1, 3, 0, -4}));
                     }});
        return v;
    }();
    return cases;
}

// The game must reach its menu with every file the player can still use.
TEST(DataFolderTest, EachDamagedFileStartsTheGameToTheMenuWithNothingGoodLost) {
    const bool root = ::geteuid() == 0;
    for (const Damage& c : Damages()) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        if (c.needsNonRoot && root) continue;
        TempDir data;
        WriteGoodState(data);
        c.make(data / c.file);
        const std::string command = std::string("timeout 30 ") + BRASVEL_EXECUTABLE +
                                    " --headless --scene MainMenu --frames 120 --data-dir " +
                                    data.Path().string() + " --log " + (data / "run.log").string() +
                                    " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        // Restore what the test took away so the folder can be read and removed.
        std::error_code ec;
        fs::permissions(data / c.file, fs::perms::owner_all, ec);

        // The stars the file held are still there (mended from the damaged file, or the
        // 2 of level 2 read back as the count it could still be).
        const auto stars = StarsColumn(data / "stars.xml");
        ASSERT_EQ(stars.size(), 45u);
        const std::string file = c.file, name = c.name;
        if (file != "stars.xml" || name == "unreadable") {
            EXPECT_EQ(stars[0] + stars[1] + stars[2] + stars[3], "3213");
        } else if (name == "wrong_types") {
            EXPECT_EQ(stars[0] + stars[2] + stars[3], "313");
        } else if (name == "out_of_range") {
            EXPECT_EQ(stars[0] + stars[1] + stars[2] + stars[3], "3213");
        }
        // The progress is whole, as the next start reads it: from the file, its backup, or
        // mended from the stars.
        Logger log;
        log.SetEchoToStderr(false);
        PreferencesStore prefs(log);
        prefs.Open(data.Path(), false);
        EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, 0), 5);
        // However few stars a mended record could keep, the chapters they opened stay open.
        EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 9);
        if (file != "prefs.json" || name != "wrong_types") {
            EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfCoins, 0), 120);
        }
        // A damaged file is kept, never deleted.
        if (name != "unreadable" && name != "missing" &&
            (name != "wrong_types" || file == "prefs.json")) {
            bool kept = false;
            for (const auto& e : fs::directory_iterator(data.Path())) {
                const std::string n = e.path().filename().string();
                if (n.rfind(file + ".corrupt-", 0) == 0 || n.rfind(file + ".bad-", 0) == 0 ||
                    n == file)
                    kept = kept || (n != file || !fs::is_regular_file(e.path()) ||
                                    name == "out_of_range" || name == "fifo");
            }
            EXPECT_TRUE(kept);
        }
    }
}

TEST(DataFolderTest, AReadOnlyDataFolderStillStartsTheGameAndLosesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    TempDir data;
    WriteGoodState(data);
    fs::permissions(data.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string command = std::string("timeout 30 ") + BRASVEL_EXECUTABLE +
                                " --headless --scene MainMenu --frames 120 --data-dir " +
                                data.Path().string() + " --log /dev/null 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    fs::permissions(data.Path(), fs::perms::owner_all);
    EXPECT_EQ(StarsColumn(data / "stars.xml")[0], "3");
    EXPECT_THAT(ReadText(data / "prefs.json"), ::testing::HasSubstr("\"MaxLevelReached\": 5"));
}

// What the toast panel shows now ("" when hidden).
std::string ToastShowing(GameRun& run) {
    for (Toast* toast : run.GetWorld().All<Toast>().ToVector()) return toast->Showing();
    return {};
}

void SeedCoins(const TempDir& data, int coins) {
    data.Write("prefs.json", R"({"version": 1, "values": {"TotalNumberOfCoins": )" +
                                 std::to_string(coins) + "}}");
}

// On screen the second copy says at once, and all along, that it does not save; its shops sell
// nothing, so no coins are spent on what a restart would take away.
TEST(DataFolderTest, ASecondCopySaysOnScreenThatItCannotSaveAndSellsNothing) {
    TempDir data;
    SeedCoins(data, 500);
    GameRun owner(data.Path(), "MainMenu");
    ASSERT_TRUE(owner.Started());
    owner.Frames(2);
    EXPECT_EQ(ToastShowing(owner), "");

    GameRun second(data.Path(), "MainMenu", "menu_shops.txt");
    ASSERT_TRUE(second.Started());
    second.Frames(1);
    EXPECT_EQ(ToastShowing(second), SavingNotice::kStanding);
    ASSERT_TRUE(second.Frames(300));
    EXPECT_EQ(second.Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0), 500);
    EXPECT_EQ(second.Prefs().GetInt(PrefKeys::SkinBought(3), 0), 0);
    EXPECT_EQ(second.Prefs().GetInt(PrefKeys::LevelPowerUp(PrefKeys::SpeedTimer), 0), 0);
    EXPECT_GE(second.Count("Toast: " + std::string(SavingNotice::kPurchaseRefused)), 1);
    second.Frames(200);
    EXPECT_EQ(ToastShowing(second), SavingNotice::kStanding);  // back once the refusal went
}

// A lock file that is not a regular file would keep every later run from saving: it is kept
// aside like any damaged file and a new one is made.
TEST(DataFolderTest, ALockFileThatIsALinkAFolderOrAFifoIsMendedAndTheGameSaves) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> kinds = {
        {"link", [](const fs::path& p) { fs::create_symlink("/nonexistent/lock", p); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        TempDir data;
        make(data / "brasvel.lock");
        const auto before = fs::symlink_status(data / "brasvel.lock").type();
        {
            GameRun run(data.Path(), "MainMenu");
            ASSERT_TRUE(run.Started());
            EXPECT_TRUE(run.GetHost().DataFolderWritable());
            run.Frames(3);
            EXPECT_EQ(ToastShowing(run), "");
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "brasvel.lock")));
        EXPECT_EQ(fs::symlink_status(data / "brasvel.lock.corrupt-1").type(), before);
        EXPECT_EQ(StarsColumn(data / "stars.xml").size(), 45u);
    }
}

// log.txt in the data folder is opened without following a link; a link (or a folder, or a
// FIFO) planted there is kept aside and a real log made, and what a stored key carries never
// forges a line of its own.
TEST(DataFolderTest, APlantedLogLinkIsNotFollowedAndNoStoredTextForgesALine) {
    TempDir data, elsewhere;
    elsewhere.Write("victim.txt", "keep me\n");
    fs::create_symlink(elsewhere / "victim.txt", data / "log.txt");
    data.Write("prefs.json",
               R"({"version": 1, "values": {"x\nSettings config/store.json: ok": [1]}})");
    const std::string command = std::string("timeout 30 ") + BRASVEL_EXECUTABLE +
                                " --headless --scene MainMenu --frames 5 --data-dir " +
                                data.Path().string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadText(elsewhere / "victim.txt"), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(data / "log.txt.corrupt-1"));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(data / "log.txt")));
    const std::string log = ReadText(data / "log.txt");
    EXPECT_THAT(log, ::testing::HasSubstr("Log file was a symbolic link"));
    size_t ok = 0;
    for (size_t at = log.find("\nSettings config/store.json: ok"); at != std::string::npos;
         at = log.find("\nSettings config/store.json: ok", at + 1))
        ++ok;
    EXPECT_EQ(ok, 1u) << log;
}

// Level 1 played by its replay, its data folder removed 30 frames in (as a player or a cleaning
// tool removes it, between two saves of the game).
std::unique_ptr<GameRun> LevelOneLosingItsFolder(const TempDir& data) {
    auto run = std::make_unique<GameRun>(data.Path(), "1", "level01.txt");
    EXPECT_TRUE(run->Started());
    run->Frames(30);
    run->Prefs().WaitForSaves();
    fs::remove_all(data.Path());
    EXPECT_FALSE(fs::exists(data.Path()));
    return run;
}

// Plays on to the win, and a few frames after it, with every save written.
void PlayToTheWin(GameRun& run) {
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
    run.Frames(5);
    run.Prefs().Flush();
}

// The folder removed in the middle of a level: made again before the win is saved, and every
// later save lands.
TEST(DataFolderTest, AFolderRemovedDuringALevelIsMadeAgainAndTheWinIsSaved) {
    TempDir data;
    auto run = LevelOneLosingItsFolder(data);
    PlayToTheWin(*run);
    EXPECT_TRUE(run->GetHost().DataFolderWritable());
    EXPECT_EQ(run->LinesStartingWith("Data folder ").size(), 1u);
    EXPECT_EQ(StarsColumn(data / "stars.xml").at(0), "3");
    EXPECT_TRUE(fs::is_regular_file(data / "brasvel.lock"));
    Logger log;
    log.SetEchoToStderr(false);
    PreferencesStore prefs(log);
    prefs.Open(data.Path(), false);
    EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, 0), 2);
}

// One writer across the removal: a copy that starts meanwhile makes the folder and owns it; the
// first copy, finding the new lock taken, stops saving and says so.
TEST(DataFolderTest, ACopyStartedAfterTheRemovalOwnsTheFolderAndTheFirstStopsSaving) {
    TempDir data;
    auto first = LevelOneLosingItsFolder(data);
    GameRun second(data.Path(), "MainMenu");
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(second.GetHost().DataFolderWritable());
    second.Frames(3);
    second.Prefs().Flush();
    const std::string prefsBefore = ReadText(data / "prefs.json");
    const std::string starsBefore = ReadText(data / "stars.xml");

    PlayToTheWin(*first);
    EXPECT_FALSE(first->GetHost().DataFolderWritable());
    // Once the win's own messages have shown, the standing line stays.
    EXPECT_GT(
        first->FramesUntil([&] { return ToastShowing(*first) == SavingNotice::kStanding; }, 600),
        0);
    EXPECT_EQ(ReadText(data / "prefs.json"), prefsBefore);
    EXPECT_EQ(ReadText(data / "stars.xml"), starsBefore);
}

// The record lost during a level: the win makes it again with that win only, and the menu after
// it keeps the total the player had, so the chapters it opened stay open.
TEST(DataFolderTest, AWinOnALostStarRecordKeepsTheTotalThePlayerHad) {
    TempDir data;
    data.Write("prefs.json", R"({"version": 1, "values": {"MaxLevelReached": 30, )"
                             R"("StarsXmlCreated": 1, "TotalNumberOfStars": 80}})");
    std::vector<int> stars(45, 0);
    for (int i = 0; i < 80; ++i) ++stars[size_t(1 + i % 44)];
    data.Write("stars.xml", StarsXmlText(stars));
    {
        GameRun level(data.Path(), "1", "level01.txt");
        ASSERT_TRUE(level.Started());
        level.Frames(30);
        fs::remove(data / "stars.xml");
        PlayToTheWin(level);
    }
    EXPECT_EQ(StarsColumn(data / "stars.xml").at(0), "3");
    GameRun menu(data.Path(), "MainMenu");
    ASSERT_TRUE(menu.Started());
    menu.Frames(5);
    EXPECT_EQ(menu.Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0), 80);
}

}  // namespace
}  // namespace brasvel::test
