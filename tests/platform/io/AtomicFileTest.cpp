// Tests of the crash-safe file writer: replace and read, failures that must leave the old file,
// and a writer process killed at random moments that must never leave a torn file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/io/AtomicFile.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

TEST(AtomicFile, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto target = dir / "data.bin";
    const std::string binary("a\0b\nc\xff", 6);
    for (const std::string& content : {std::string(1000, 'x'), binary, std::string()}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(target, content, &error)) << error;
        EXPECT_EQ(ReadWholeFile(target), content);  // shorter content leaves no old tail
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"data.bin"});
    }
}

TEST(AtomicFile, NewFilesArePrivateAndReplacedFilesKeepTheirMode) {
    test::TempDir dir;
    const auto target = dir / "data.bin";
    ASSERT_TRUE(WriteFileAtomically(target, "one"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_TRUE(WriteFileAtomically(target, "two"));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(AtomicFile, FailuresReportAReasonAndLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<fs::path(const test::TempDir&)> arrange;  // returns the target
    };
    const std::vector<Case> cases = {
        {"target is a folder",
         [](const test::TempDir& d) {
             d.Write("target/keep.txt", "kept");
             return d / "target";
         }},
        {"folder missing", [](const test::TempDir& d) { return d / "missing" / "data.bin"; }},
        {"folder is a file",
         [](const test::TempDir& d) {
             d.Write("plain", "kept");
             return d / "plain" / "data.bin";
         }},
        {"no file name", [](const test::TempDir& d) { return d.Path() / ""; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto target = c.arrange(dir);
        const auto before = FolderNames(dir.Path());
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(target, "new content", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(FolderNames(dir.Path()), before);
    }
    test::TempDir dir;
    dir.Write("target/keep.txt", "kept");
    ASSERT_FALSE(WriteFileAtomically(dir / "target", "x"));
    EXPECT_EQ(test::ReadText(dir / "target" / "keep.txt"), "kept");
}

// A write that fails half way (here the file size limit, as a full disk would) must remove its
// temporary file and keep the old content. The limit is process-wide, so it runs in a child.
TEST(AtomicFile, AFailedWriteKeepsTheOldContent) {
    test::TempDir dir;
    const auto target = dir / "data.bin";
    ASSERT_TRUE(WriteFileAtomically(target, "old content"));

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        std::string error;
        if (WriteFileAtomically(target, std::string(100000, 'n'), &error)) ::_exit(11);
        if (error.empty()) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWholeFile(target), "old content");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFile, ReadFailuresTellAMissingFileFromAnUnreadableOne) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    fs::create_symlink("loop", dir / "loop");  // a symbolic link to itself
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::errc expected;
    };
    const Case cases[] = {
        {"missing", std::errc::no_such_file_or_directory},
        {"folder", std::errc::is_a_directory},
        {"loop", std::errc::too_many_symbolic_link_levels},
        {"fifo", std::errc::invalid_argument},  // must not hang waiting for a writer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code error;
        EXPECT_EQ(ReadWholeFile(dir / c.name, &error), std::nullopt);
        EXPECT_EQ(error, c.expected);
    }
    dir.Write("big", std::string(1001, 'b'));
    std::error_code tooLarge;
    EXPECT_EQ(ReadWholeFile(dir / "big", &tooLarge, 1000), std::nullopt);
    EXPECT_EQ(tooLarge, std::errc::file_too_large);
    EXPECT_EQ(ReadWholeFile(dir / "big", nullptr, 1001)->size(), 1001u);

    dir.Write("empty", "");
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_EQ(ReadWholeFile(dir / "empty", &error), "");  // empty is content, not a failure
    EXPECT_FALSE(error);
}

TEST(AtomicFile, RemoveLeftoverTempFilesTakesOnlyThatTargetsTemporaryFiles) {
    test::TempDir dir;
    for (const char* name : {"data.bin", "data.bin.tmp-a1B2c3", "data.bin.tmp-ZZZZZZ",
                             "data.bin.tmp-toolong", "other.bin.tmp-a1B2c3", "data.bin.bak"})
        dir.Write(name, "x");
    EXPECT_EQ(RemoveLeftoverTempFiles(dir / "data.bin"), 2);
    EXPECT_EQ(FolderNames(dir.Path()),
              (std::vector<std::string>{"data.bin", "data.bin.bak", "data.bin.tmp-toolong",
                                        "other.bin.tmp-a1B2c3"}));
}

// A child saves two different contents in turn, as fast as it can, and is killed with SIGKILL
// at seeded random moments. After each kill the file must hold exactly one of the two.
TEST(AtomicFileCrash, AWriterKilledAtAnyMomentLeavesOneWholeContent) {
    test::TempDir dir;
    const auto target = dir / "data.bin";
    // Different sizes too, so that a torn or short file can never pass as either.
    const std::string contents[2] = {RandomBytes(160 * 1024, 1), RandomBytes(120 * 1024, 2)};
    ASSERT_TRUE(WriteFileAtomically(target, contents[0]));

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    constexpr int kKills = 300;
    int seen[2] = {0, 0};
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (uint64_t n = 1;; ++n)
                if (!WriteFileAtomically(target, contents[n % 2])) ::_exit(3);
        }
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at kill " << kill;

        const auto now = ReadWholeFile(target);
        ASSERT_TRUE(now.has_value()) << "file missing after kill " << kill;
        const bool first = *now == contents[0];
        ASSERT_TRUE(first || *now == contents[1])
            << "torn file after kill " << kill << ": " << now->size() << " bytes";
        ++seen[first ? 0 : 1];
        leftovers += RemoveLeftoverTempFiles(target);
    }
    // Both contents were seen and kills landed inside saves, so the test did exercise the race.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(leftovers, 0);
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"data.bin"});
}

}  // namespace
}  // namespace brasvel
