// Tests of the preferences store: round trips, when saves happen, start-up from damaged or
// unreadable files (the player's data must never be wiped), save failures, and a saving process
// killed at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/PreferencesStore.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
  protected:
    PreferencesStoreTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }

    fs::path Data() const { return dir / "data"; }
    fs::path Main() const { return Data() / "prefs.json"; }
    fs::path Backup() const { return Data() / "prefs.json.bak"; }

    // Saves Coins = 10, then Coins = 20: the file holds 20 and the backup 10.
    void SaveTwoGenerations() {
        PreferencesStore store(log);
        store.Open(Data());
        store.SetInt("Coins", 10);
        ASSERT_TRUE(store.Flush());
        store.SetInt("Coins", 20);
        ASSERT_TRUE(store.Flush());
    }

    int LinesWith(std::string_view a, std::string_view b = {}) const {
        int n = 0;
        for (const auto& line : log.Captured())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
        return n;
    }

    void KillWhileSaving(bool background);

    test::TempDir dir;
    Logger log;
};

TEST_F(PreferencesStoreTest, ValuesSurviveIntoANewStore) {
    const fs::path nested = dir / "a" / "b";  // Open creates missing folders
    PreferencesStore first(log);
    first.Open(nested);
    const std::vector<std::pair<std::string, int>> values = {
        {"Coins", 12}, {"Low", INT_MIN}, {"High", INT_MAX},
        {"Minus", -7}, {"", 3},          {"Key with \"quotes\", spaces and \xc3\xbc", 5}};
    for (const auto& [key, value] : values) first.SetInt(key, value);
    for (const auto& [key, value] : values) EXPECT_EQ(first.GetInt(key, 0), value);  // at once
    ASSERT_TRUE(first.Flush());

    PreferencesStore second(log);
    second.Open(nested);
    for (const auto& [key, value] : values) EXPECT_EQ(second.GetInt(key, 0), value) << key;
    EXPECT_EQ(second.GetInt("Absent", 42), 42);
    EXPECT_FALSE(second.IsDirty());
    EXPECT_TRUE(log.Captured().empty());  // a fresh install and a normal start say nothing

    const auto doc = nlohmann::json::parse(test::ReadText(nested / "prefs.json"));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["Coins"], 12);
}

TEST_F(PreferencesStoreTest, OnlyChangesMakeASaveAndAFrameOfWritesMakesOne) {
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_TRUE(store.Flush());  // nothing to do is a success
    EXPECT_EQ(store.SaveCount(), 0);

    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.SetInt("A", 3);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 1);

    store.SetInt("A", 3);  // unchanged
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 1);

    store.SetInt("C", 0);  // a new key is a change even when it equals a reader's default
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 2);

    PreferencesStore again(log);
    again.Open(Data());
    EXPECT_EQ(again.GetInt("A", -1), 3);
    EXPECT_EQ(again.GetInt("B", -1), 2);
    EXPECT_EQ(again.GetInt("C", -1), 0);
}

// A stretch that is not the player's own: what was set before it is on disk at its start, what
// is set in it reads back but reaches no file (neither by a direct nor a background save), and
// its end puts every value back, new keys gone.
TEST_F(PreferencesStoreTest, AScratchStretchSavesNothingAndEndsWithTheValuesItStartedFrom) {
    PreferencesStore store(log);
    store.Open(Data());
    store.SetInt("Coins", 10);
    store.BeginScratch();
    EXPECT_TRUE(store.InScratch());
    EXPECT_EQ(store.SaveCount(), 1) << "what came before is saved as the stretch begins";
    store.SetInt("Coins", 50);
    store.SetInt("Stars", 3);
    EXPECT_EQ(store.GetInt("Coins", 0), 50);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    store.SaveInBackground();
    store.SaveAllAgain();
    EXPECT_TRUE(store.Flush());
    store.WaitForSaves();
    EXPECT_EQ(store.SaveCount(), 1);
    {
        PreferencesStore disk(log);
        disk.Open(Data(), false);
        EXPECT_EQ(disk.GetInt("Coins", 0), 10);
        EXPECT_EQ(disk.GetInt("Stars", -1), -1);
    }
    store.EndScratch();
    EXPECT_FALSE(store.InScratch());
    EXPECT_EQ(store.GetInt("Coins", 0), 10);
    EXPECT_EQ(store.GetInt("Stars", -1), -1);
    store.SetInt("Coins", 11);  // saving as usual again
    ASSERT_TRUE(store.Flush());
    PreferencesStore again(log);
    again.Open(Data());
    EXPECT_EQ(again.GetInt("Coins", 0), 11);
    EXPECT_EQ(again.GetInt("Stars", -1), -1);
}

TEST_F(PreferencesStoreTest, AMissingFileIsRestoredFromTheBackupOfThePreviousSave) {
    SaveTwoGenerations();
    fs::remove(Main());
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(store.GetInt("Coins", -1), 10);
    EXPECT_EQ(LinesWith("restored from backup", Backup().string()), 1);
}

struct DamagedFile {
    const char* name;
    std::string bytes;
};
void PrintTo(const DamagedFile& damage, std::ostream* out) {
    *out << damage.name;
}

class PreferencesStoreDamagedTest
    : public PreferencesStoreTest,
      public ::testing::WithParamInterface<std::tuple<DamagedFile, bool>> {};

// Whatever the damage, start-up goes on, says so in one line naming the file, keeps the bad
// file aside byte for byte and starts from the backup (or from defaults without one).
TEST_P(PreferencesStoreDamagedTest, StartsFromTheLastGoodCopyAndKeepsTheBadFileAside) {
    const auto& [damage, withBackup] = GetParam();
    if (withBackup) {
        SaveTwoGenerations();
        ASSERT_TRUE(fs::exists(Backup()));
    } else {
        fs::create_directories(Data());
    }
    dir.Write("data/prefs.json", damage.bytes);

    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(store.GetInt("Coins", -1), withBackup ? 10 : -1);
    EXPECT_EQ(LinesWith("corrupt", Main().string()), 1);
    const auto aside = Data() / "prefs.json.corrupt-1";
    EXPECT_EQ(ReadWholeFile(aside), damage.bytes);
    // The damaged file is copied, and stays until a save replaces it in one step: a kill at any
    // moment leaves a file to start from. One past the size limit holds nothing to copy and is
    // moved. A start before that save finds the same damage and keeps no second copy.
    const bool oversized = std::string(damage.name) == "Oversized";
    EXPECT_EQ(fs::exists(Main()), !oversized);
    {
        PreferencesStore again(log);
        again.Open(Data());
        EXPECT_EQ(again.GetInt("Coins", -1), withBackup ? 10 : -1);
    }
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.corrupt-2"));

    store.SetInt("Coins", 11);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadWholeFile(aside), damage.bytes);
    PreferencesStore after(log);
    after.Open(Data());
    EXPECT_EQ(after.GetInt("Coins", -1), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesStoreDamagedTest,
    ::testing::Combine(
        ::testing::Values(
            DamagedFile{"Empty", ""},
            DamagedFile{"Truncated", R"({"version": 1, "values": {"Coins": 2)"},
            DamagedFile{"Garbage", std::string("\x7f"
                                               "ELF") +
                                       '\0' + "\x01\xff\xfe not json"},
            DamagedFile{"ZeroBlock", std::string(4096, '\0')},
            // Valid, but padded past any sane size: refused before it is read into memory.
            DamagedFile{"Oversized", R"({"version": 1, "values": {"Coins": 5}})" +
                                         std::string(16 * 1024 * 1024, ' ')},
            DamagedFile{"TopLevelArray", R"([{"version": 1, "values": {}}])"},
            DamagedFile{"TopLevelNumber", "42"},
            DamagedFile{"ValuesNotAnObject", R"({"version": 1, "values": [["Coins", 5]]})"},
            DamagedFile{"VersionAsText", R"({"version": "1", "values": {"Coins": 5}})"},
            DamagedFile{"NoVersion", R"({"values": {"Coins": 5}})"},
            DamagedFile{"UnknownVersion", R"({"version": 2, "values": {"Coins": 5}})"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "WithBackup" : "NoBackup");
    });

TEST_F(PreferencesStoreTest, EachDamagedFileGetsItsOwnAsideName) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json.corrupt-1", "first");
    dir.Write("data/prefs.json", "second");
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-2"), "second");
}

TEST_F(PreferencesStoreTest, ADamagedBackupIsKeptAsideTooAndDefaultsApply) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json", "{");
    dir.Write("data/prefs.json.bak", "{\"version\": 1,");
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-1"), "{");
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.bak.corrupt-1"), "{\"version\": 1,");
    EXPECT_EQ(LinesWith("corrupt", Backup().string()), 1);
}

TEST_F(PreferencesStoreTest, ValuesThatAreNotInt32AreSkippedOneByOne) {
    fs::create_directories(Data());
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    dir.Write("data/prefs.json", R"({"version": 1, "values": {
        "Ok": 3, "Top": 2147483647, "Bottom": -2147483648,
        "Above": 2147483648, "Below": -2147483649, "Huge": 18446744073709551615,
        "Float": 1.5, "Whole": 2.0, "Text": "7", "Flag": true, "Nothing": null,
        "List": [1], "Map": {"a": 1}, "Deep": )" +
                                     deep + R"(},
        "Junk": )" + deep + "}");

    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(store.GetInt("Ok", 0), 3);
    EXPECT_EQ(store.GetInt("Top", 0), INT_MAX);
    EXPECT_EQ(store.GetInt("Bottom", 0), INT_MIN);
    for (const char* bad : {"Above", "Below", "Huge", "Float", "Whole", "Text", "Flag", "Nothing",
                            "List", "Map", "Deep"}) {
        EXPECT_EQ(store.GetInt(bad, -99), -99) << bad;
        EXPECT_EQ(LinesWith("skipped", "\"" + std::string(bad) + "\""), 1) << bad;
    }
    EXPECT_EQ(LinesWith("skipped", "not a 32-bit integer"), 11);
    EXPECT_EQ(LinesWith("kept aside as prefs.json.corrupt-1"), 1);
    // The good values are used; the file as it was is kept, since saves drop what was skipped.
    const std::string original = test::ReadText(Main());
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-1"), original);
    store.SetInt("Ok", 4);
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.Flush());
    store.SetInt("Ok", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-1"), original);
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.corrupt-2"));
}

TEST_F(PreferencesStoreTest, AKeyOfTheWrongTypeIsKeptAsideAndTheNextStartKeepsNoFurtherCopy) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json", R"({"version": 1, "values": {"StarsXmlCreated": "1", "A": 2}})");
    {
        PreferencesStore store(log);
        store.Open(Data());
        store.SetInt("A", 3);
        ASSERT_TRUE(store.Flush());
    }
    PreferencesStore again(log);
    again.Open(Data());
    EXPECT_EQ(again.GetInt("A", 0), 3);
    EXPECT_NE(test::ReadText(Data() / "prefs.json.corrupt-1").find("\"StarsXmlCreated\": \"1\""),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.corrupt-2"));
}

TEST_F(PreferencesStoreTest, ANumberBeyondADoubleIsDamageNotACrash) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json", R"({"version": 1, "values": {"Coins": 1e400}})");
    dir.Write("data/prefs.json.bak", R"({"version": 1, "values": {"Coins": 12}})");
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_EQ(store.GetInt("Coins", 0), 12);
    EXPECT_EQ(test::ReadText(Data() / "prefs.json.corrupt-1"),
              R"({"version": 1, "values": {"Coins": 1e400}})");
}

TEST_F(PreferencesStoreTest, AReadOnlyOpenTouchesNoFileAndNeverSaves) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json", R"({"version": 1, "values": {"A": 1, "Bad": "x"}})");
    dir.Write("data/prefs.json.tmp-a1B2c3", "another copy is writing this");
    PreferencesStore store(log);
    store.Open(Data(), false);
    EXPECT_EQ(store.GetInt("A", 0), 1);
    store.SetInt("A", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(test::ReadText(Main()), R"({"version": 1, "values": {"A": 1, "Bad": "x"}})");
    EXPECT_TRUE(fs::exists(Data() / "prefs.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.corrupt-1"));
}

// A file that exists but cannot be read may hold good data: the store must not replace it, and
// says so once, not every frame. A good backup still gives the player their values this run.
TEST_F(PreferencesStoreTest, AnUnreadableFileIsNeverReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        std::function<bool(const fs::path&)> untouched;
    };
    const std::vector<Case> cases = {
        {"symbolic link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         [](const fs::path& p) { return fs::read_symlink(p) == p.filename(); }},
        {"folder in the way",
         [](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "keep") << "kept";
         },
         [](const fs::path& p) { return test::ReadText(p / "keep") == "kept"; }},
    };
    for (const auto& c : cases) {
        for (const bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : ""));
            fs::remove_all(Data());
            if (withBackup) SaveTwoGenerations();
            fs::create_directories(Data());
            fs::remove(Main());
            c.arrange(Main());
            log.ClearCaptured();

            PreferencesStore store(log);
            store.Open(Data());
            EXPECT_EQ(store.GetInt("Coins", -1), withBackup ? 10 : -1);
            EXPECT_EQ(LinesWith("cannot be read", Main().string()), 1);
            store.SetInt("Coins", 99);
            for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store.Flush());
            EXPECT_TRUE(store.IsDirty());
            EXPECT_EQ(store.SaveCount(), 0);
            EXPECT_EQ(LinesWith("not saved"), 1);
            EXPECT_TRUE(c.untouched(Main()));
            if (withBackup) {
                PreferencesStore check(log);
                fs::path movedAway = Data() / "moved";
                fs::rename(Main(), movedAway);
                check.Open(Data());
                EXPECT_EQ(check.GetInt("Coins", -1), 10);  // the backup was not replaced either
            }
        }
    }
}

TEST_F(PreferencesStoreTest, AnUnreadableBackupIsNeverReplacedEither) {
    fs::create_directories(Data());
    dir.Write("data/prefs.json", "garbage");
    fs::create_symlink("prefs.json.bak", Backup());
    PreferencesStore store(log);
    store.Open(Data());
    store.SetInt("Coins", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(fs::is_symlink(Backup()));
    EXPECT_EQ(LinesWith("not saved"), 1);
}

TEST_F(PreferencesStoreTest, AFailedSaveIsRetriedEachFrameButLoggedOncePerStreak) {
    PreferencesStore store(log);
    store.Open(Data());
    store.SetInt("Coins", 5);
    ASSERT_TRUE(store.Flush());

    // The data folder turns into a plain file: every save fails until it is back.
    fs::remove_all(Data());
    dir.Write("data", "not a folder");
    store.SetInt("Coins", 6);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(LinesWith("not saved"), 1);

    fs::remove(Data());
    fs::create_directories(Data());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(LinesWith("saved again"), 1);

    // A new streak is logged again.
    fs::remove_all(Data());
    dir.Write("data", "not a folder");
    store.SetInt("Coins", 7);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(LinesWith("not saved"), 2);
}

TEST_F(PreferencesStoreTest, OpenRemovesTemporaryFilesOfAnInterruptedSave) {
    fs::create_directories(Data());
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.bak.tmp-Zz9Yy8", "notes.txt"})
        dir.Write(std::string("data/") + name, "x");
    PreferencesStore store(log);
    store.Open(Data());
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.bak.tmp-Zz9Yy8"));
    EXPECT_TRUE(fs::exists(Data() / "notes.txt"));
}

TEST_F(PreferencesStoreTest, ASaveBeforeOpenFailsWithoutWritingAnything) {
    PreferencesStore store(log);
    store.SetInt("Coins", 1);
    EXPECT_EQ(store.GetInt("Coins", 0), 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
}

// A child sets every key to 2, saves, sets every key to 1, saves, and so on, and is killed at
// seeded random moments. The next start must find a whole file from one save: no key missing,
// no mix of the two rounds, no corruption reported. `background`: the child saves on the
// writer thread (and waits for it before it counts a save as done).
void PreferencesStoreTest::KillWhileSaving(bool background) {
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i)
        keys.push_back("SomeRatherLongPreferenceKey" + std::to_string(i));
    {
        PreferencesStore first(log);
        first.Open(Data());
        for (const auto& key : keys) first.SetInt(key, 1);
        ASSERT_TRUE(first.Flush());
    }
    ASSERT_GT(fs::file_size(Main()), 50u * 1024);

    std::mt19937 rng(7);
    // A save of this store takes a few milliseconds (more under sanitizers).
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int seen[3] = {0, 0, 0};
    for (int kill = 0; kill < 80; ++kill) {
        int ready[2], saved[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Logger quiet;
            quiet.SetEchoToStderr(false);
            PreferencesStore store(quiet);
            store.Open(Data());
            // Start the clock only once loading is done, so the delays fall on saves.
            if (::write(ready[1], "r", 1) != 1) ::_exit(4);
            for (int round = 0;; ++round) {
                for (const auto& key : keys) store.SetInt(key, 2 - round % 2);
                if (background) {
                    store.SaveInBackground();
                    store.WaitForSaves();
                    if (store.IsDirty()) ::_exit(3);
                } else if (!store.Flush()) {
                    ::_exit(3);
                }
                if (::write(saved[1], "s", 1) != 1) ::_exit(5);
            }
        }
        ::close(ready[1]);
        ::close(saved[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started && kill % 2 == 0) {
            // Right after one or two whole saves (rounds write 2, then 1): a slow (sanitized,
            // loaded) machine still sees both rounds on disk, whatever the random delays do.
            for (int save = 0; save < 1 + kill % 4 / 2; ++save)
                ASSERT_EQ(::read(saved[0], &byte, 1), 1);
        } else if (started) {
            ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        }
        ::kill(pid, SIGKILL);
        ::close(saved[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started && WIFSIGNALED(status))
            << "the saver stopped by itself at kill " << kill;

        log.ClearCaptured();
        PreferencesStore next(log);
        next.Open(Data());
        ASSERT_TRUE(log.Captured().empty()) << "kill " << kill << ": " << log.Captured()[0];
        const int round = next.GetInt(keys[0], -1);
        ASSERT_TRUE(round == 1 || round == 2) << "kill " << kill;
        for (const auto& key : keys) ASSERT_EQ(next.GetInt(key, -1), round) << key;
        ++seen[round];

        // The backup, once there, is one whole earlier save as well.
        if (const auto backup = ReadWholeFile(Backup())) {
            const auto doc = nlohmann::json::parse(*backup, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << "torn backup after kill " << kill;
            const auto& values = doc["values"];
            ASSERT_EQ(values.size(), keys.size());
            for (const auto& [key, value] : values.items()) ASSERT_EQ(value, values.front());
        }
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(PreferencesStoreTest, AStoreKilledWhileSavingStartsFromOneWholeSave) {
    KillWhileSaving(false);
}

TEST_F(PreferencesStoreTest, AStoreKilledWhileSavingInBackgroundStartsFromOneWholeSave) {
    KillWhileSaving(true);
}

// Saves on the writer thread: the newest content always lands, saves that pile up are merged,
// failures come back to the caller's thread, and the backup rule holds as for direct saves.
TEST_F(PreferencesStoreTest, BackgroundSavesLandTheNewestContent) {
    {
        PreferencesStore store(log);
        store.Open(Data());
        for (int frame = 1; frame <= 200; ++frame) {
            store.SetInt("Coins", frame);
            store.SaveInBackground();
            EXPECT_FALSE(store.IsDirty());
        }
        store.WaitForSaves();
        EXPECT_GE(store.SaveCount(), 1);
        EXPECT_LE(store.SaveCount(), 200);
        store.SetInt("Coins", 201);
        store.SaveInBackground();
        // Destroyed with a save in flight: it still lands.
    }
    PreferencesStore next(log);
    next.Open(Data());
    EXPECT_EQ(next.GetInt("Coins", 0), 201);
    EXPECT_TRUE(log.Captured().empty()) << log.Captured()[0];
    // The backup holds an earlier whole save.
    const auto backup = nlohmann::json::parse(*ReadWholeFile(Backup()), nullptr, false);
    ASSERT_FALSE(backup.is_discarded());
    EXPECT_LT(backup["values"]["Coins"].get<int>(), 201);
}

TEST_F(PreferencesStoreTest, AFailedBackgroundSaveIsRetriedAndLoggedOnceFromTheCaller) {
    PreferencesStore store(log);
    store.Open(Data());
    store.SetInt("Coins", 5);
    store.SaveInBackground();
    store.WaitForSaves();
    ASSERT_EQ(store.SaveCount(), 1);

    fs::remove_all(Data());
    dir.Write("data", "not a folder");
    store.SetInt("Coins", 6);
    for (int frame = 0; frame < 5; ++frame) {
        store.SaveInBackground();
        store.WaitForSaves();
        EXPECT_TRUE(store.IsDirty()) << "frame " << frame;
    }
    EXPECT_EQ(LinesWith("not saved"), 1);

    fs::remove(Data());
    fs::create_directories(Data());
    store.SaveInBackground();
    store.WaitForSaves();
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(LinesWith("saved again"), 1);
    // A direct save after background ones sees the same state.
    store.SetInt("Coins", 7);
    EXPECT_TRUE(store.Flush());
    PreferencesStore next(log);
    next.Open(Data());
    EXPECT_EQ(next.GetInt("Coins", 0), 7);
}

TEST_F(PreferencesStoreTest, ABackgroundSaveIsRefusedLikeADirectOne) {
    PreferencesStore store(log);  // never opened
    store.SetInt("Coins", 1);
    store.SaveInBackground();
    store.SaveInBackground();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(LinesWith("not saved"), 1);
    EXPECT_EQ(store.SaveCount(), 0);
}

}  // namespace
}  // namespace brasvel
