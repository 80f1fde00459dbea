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
