// Tests of the debug log: lines reach the file whole and in order once a frame, at once for an
// error, on exit and when the process dies of a crash signal; only regular files are used (a
// FIFO never blocks the game); the file is kept within its size by one earlier copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

class LogTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir / "log.txt"; }
    test::TempDir dir;
};

TEST_F(LogTest, LinesWaitForTheFrameEndExceptAnError) {
    Logger log;
    log.SetEchoToStderr(false);
    ASSERT_TRUE(log.OpenFile(File()));
    log.Write("Total Line Length: ", 12.5f);
    log.Write("second");
    EXPECT_EQ(test::ReadText(File()), "");  // one write per frame, not per line
    log.Flush();
    EXPECT_EQ(test::ReadText(File()), "Total Line Length: 12.5\nsecond\n");
    log.Write("third");
    log.WriteError("Something.OnFrame failed");
    EXPECT_EQ(test::ReadText(File()),
              "Total Line Length: 12.5\nsecond\nthird\nSomething.OnFrame failed\n");
}

TEST_F(LogTest, ManyAndLongLinesKeepTheirOrder) {
    std::string expected;
    {
        Logger log;
        log.SetEchoToStderr(false);
        ASSERT_TRUE(log.OpenFile(File()));
        for (int i = 0; i < 20000; ++i) {  // several buffers' worth within one frame
            const std::string line = i % 5000 == 0 ? std::string(100000, 'x')  // over a buffer
                                                   : "line " + std::to_string(i);
            log.Write(line);
            expected += line + "\n";
        }
    }  // the destructor writes the rest
    EXPECT_EQ(test::ReadText(File()), expected);
}

TEST_F(LogTest, OnlyARegularFileIsUsedAndAFifoNeverBlocks) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        Logger log;
        log.SetEchoToStderr(false);
        std::string why;
        EXPECT_FALSE(log.OpenFile(dir / name, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        log.Write("still fine");  // goes nowhere, and does not block
        log.Flush();
    }
    // A FIFO with a reader waiting is refused as well (it would block once full).
    const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Logger log;
    std::string why;
    EXPECT_FALSE(log.OpenFile(dir / "fifo", &why));
    EXPECT_EQ(why, "not a regular file");
    ::close(reader);
}

TEST_F(LogTest, TheFileStaysWithinItsSizeWithOneEarlierCopy) {
    EXPECT_EQ(Logger::EarlierCopyPath("/a/log.txt"), "/a/log.1.txt");
    EXPECT_EQ(Logger::EarlierCopyPath("/a/run"), "/a/run.1");
    Logger log;
    log.SetEchoToStderr(false);
    ASSERT_TRUE(log.OpenFile(File()));
    // A line per held frame for a long session.
    const std::string line = "Total Line Length: 123456.7";
    for (int frame = 0; frame < 200000; ++frame) {
        log.Write(line);
        log.Flush();
    }
    log.Write("last");
    log.Flush();
    EXPECT_LE(std::filesystem::file_size(File()), Logger::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(dir / "log.1.txt"), Logger::kMaxFileBytes);
    EXPECT_GT(std::filesystem::file_size(dir / "log.1.txt"), Logger::kMaxFileBytes / 2);
    const std::string text = test::ReadText(File());
    EXPECT_EQ(text.substr(text.size() - 5), "last\n");
    EXPECT_EQ(text.substr(0, line.size() + 1), line + "\n");  // rotated on a line boundary
}

// Text a line carries (a stored key, a setting, a file name) is data: a newline in it must not
// start a line of its own, nor an escape sequence reach a terminal.
TEST_F(LogTest, ControlCharactersAreWrittenEscapedSoNoLineCanBeForged) {
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    ASSERT_TRUE(log.OpenFile(File()));
    log.Write("Preferences key skipped: \"x\nSettings config/store.json: ok\"");
    log.Write("Scene file error: \x1b[2J\r\x7f\x01\tname");
    log.Write("Total Line Length: ", 12.5f);
    log.Flush();
    EXPECT_EQ(test::ReadText(File()),
              "Preferences key skipped: \"x\\nSettings config/store.json: ok\"\n"
              "Scene file error: \\x1b[2J\\r\\x7f\\x01\tname\n"
              "Total Line Length: 12.5\n");
    EXPECT_EQ(log.Captured().front(),
              "Preferences key skipped: \"x\\nSettings config/store.json: ok\"");
}

// As the lock file: a planted link would make the game append to any file the user can write.
TEST_F(LogTest, ALinkIsNeverFollowed) {
    test::TempDir other;
    other.Write("victim", "keep me\n");
    std::filesystem::create_symlink(other / "victim", File());
    Logger log;
    log.SetEchoToStderr(false);
    std::string why;
    bool isLink = false;
    EXPECT_FALSE(log.OpenFile(File(), &why, &isLink));
    EXPECT_TRUE(isLink);
    log.Write("appended?");
    log.Flush();
    EXPECT_EQ(test::ReadText(other / "victim"), "keep me\n");
}

// The saves need the last bytes of a nearly full disk more than the log does: the file stops
// growing before it eats into the reserve, says so once, and goes on when there is room again
// (twice the reserve, so that a disk at the edge does not flip it every frame).
TEST_F(LogTest, TheFileStopsGrowingWhileTheDiskIsNearlyFull) {
    uintmax_t free = Logger::kReservedDiskBytes + 100;
    Logger log;
    log.SetEchoToStderr(false);
    log.SetFreeSpaceProbe([&](int) { return free; });
    ASSERT_TRUE(log.OpenFile(File()));
    log.Write("fits");
    log.Flush();
    log.Write(std::string(200, 'x'));  // would take 100 bytes of the reserve
    log.Flush();
    log.Write("short, but stopped");
    log.Flush();
    free = 2 * Logger::kReservedDiskBytes;
    log.Write("not yet");
    log.Flush();
    free = 0;
    log.Write("none at all");
    log.Flush();
    free = 10 * Logger::kReservedDiskBytes;
    log.Write("room again");
    log.Flush();
    EXPECT_EQ(test::ReadText(File()),
              "fits\n"
              "Log file stops: the disk is nearly full and the saves come first\n"
              "Log file goes on: the disk has room again\n"
              "room again\n");
}

// The terminal shows what needs a look (warnings and errors); the file keeps every line, and
// --verbose puts every line on the terminal too.
TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsOnlyUnlessVerbose) {
    const std::filesystem::path terminal = dir / "stderr.txt";
    const int saved = ::dup(STDERR_FILENO);
    const int fd = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDERR_FILENO);
    {
        Logger log;
        ASSERT_TRUE(log.OpenFile(File()));
        log.Write("Total number of stars gained: 3");
        log.Warn("Stars file damaged (torn)");
        log.WriteError("Task of X failed");
        log.Flush();
        log.SetVerbose(true);
        log.Write("Total Line Length: 5");
        log.Flush();
    }
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(fd);
    EXPECT_EQ(test::ReadText(terminal),
              "Stars file damaged (torn)\nTask of X failed\nTotal Line Length: 5\n");
    EXPECT_EQ(test::ReadText(File()),
              "Total number of stars gained: 3\nStars file damaged (torn)\nTask of X failed\n"
              "Total Line Length: 5\n");
}

// A child logs a line and dies in one of these ways before any frame end; the line must be
// in the file.
enum class Death { Abort, Segfault, Exit };

TEST_F(LogTest, NoLineIsLostWhenTheProcessDiesOrExits) {
    for (Death death : {Death::Abort, Death::Segfault, Death::Exit}) {
        std::filesystem::remove(File());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto* log = new Logger;  // never destroyed: only the handlers can write it out
            log->SetEchoToStderr(false);
            if (!log->OpenFile(File())) ::_exit(9);
            log->FlushOnExitAndCrash();
            log->Write("the last words");
            switch (death) {
                case Death::Abort:
                    std::abort();
                case Death::Segfault:
                    ::raise(SIGSEGV);
                    break;
                case Death::Exit:
                    std::exit(0);
            }
            ::_exit(8);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (death == Death::Exit) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            // The process still dies of its signal, as it would have without the handler.
            ASSERT_TRUE(WIFSIGNALED(status)) << int(death);
            EXPECT_EQ(WTERMSIG(status), death == Death::Abort ? SIGABRT : SIGSEGV);
        }
        EXPECT_EQ(test::ReadText(File()), "the last words\n") << int(death);
    }
}

}  // namespace
}  // namespace brasvel
