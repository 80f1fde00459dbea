// The executable as a newcomer meets it: --help, a headless replay that ends on its own, and a
// failure (a screenshot that cannot be written) that shows in the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

// The exit status of the game run with `args` (its output to `out`), or -1 if it did not exit.
int RunGame(const std::string& args, const std::filesystem::path& out) {
    const std::string command = "timeout 120 '" + std::string(BRASVEL_EXECUTABLE) + "' " + args +
                                " >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Replay(const std::string& name) {
    return std::string(BRASVEL_SOURCE_ASSETS) + "/replays/" + name;
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
    TempDir dir;
    EXPECT_EQ(RunGame("--help", dir / "out.txt"), 0);
    const std::string text = ReadText(dir / "out.txt");
    EXPECT_EQ(text.rfind("usage: brasvel", 0), 0u) << text;
    EXPECT_NE(text.find("--frames N"), std::string::npos);
    EXPECT_EQ(RunGame("--no-such-option", dir / "bad.txt"), 2);
}

TEST(CommandLine, AHeadlessReplayWithoutFramesEndsAfterTheReplay) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    ASSERT_EQ(RunGame("--headless --scene 1 --replay '" + Replay("level01.txt") + "' --data-dir '" +
                          data + "'",
                      dir / "out.txt"),
              0);
    // Its last stroke played out: level 1's replay wins the level.
    EXPECT_NE(ReadText(dir / "data" / "log.txt").find("Level Won!"), std::string::npos);
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    const std::string shot = (dir / "no-such-folder" / "x.png").string();
    EXPECT_NE(RunGame("--headless --scene 1 --frames 2 --data-dir '" + data + "' --screenshot '" +
                          shot + "'",
                      dir / "out.txt"),
              0);
    EXPECT_EQ(RunGame("--headless --scene 1 --frames 2 --data-dir '" + data + "' --screenshot '" +
                          (dir / "x.png").string() + "'",
                      dir / "ok.txt"),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
}  // namespace brasvel::test
