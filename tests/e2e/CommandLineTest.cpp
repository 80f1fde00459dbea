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

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The terminal shows what needs a look; the debug lines (45 running star totals at each menu
// load, one per held frame of a stroke) stay in the log file, and --verbose shows them too.
TEST(CommandLine, TheTerminalShowsWarningsOnlyUnlessVerboseAndTheLogFileKeepsEveryLine) {
    TempDir dir;
    dir.Write("data/prefs.json", "{torn");
    const std::string args =
        "--headless --scene MainMenu --frames 5 --data-dir '" + (dir / "data").string() + "'";
    ASSERT_EQ(RunGame(args, dir / "out.txt"), 0);
    const std::string terminal = ReadText(dir / "out.txt");
    EXPECT_EQ(CountOf(terminal, "Preferences file corrupt"), 1) << terminal;
    EXPECT_EQ(CountOf(terminal, "Total number of stars gained"), 0) << terminal;
    EXPECT_EQ(CountOf(ReadText(dir / "data" / "log.txt"), "Total number of stars gained: 0"), 45);

    ASSERT_EQ(RunGame(args + " --verbose", dir / "verbose.txt"), 0);
    EXPECT_EQ(CountOf(ReadText(dir / "verbose.txt"), "Total number of stars gained: 0"), 45);
}

// Without a sound device the player reads one plain line, not ALSA's own errors.
TEST(CommandLine, NoSoundDeviceIsSaidOncePlainly) {
    TempDir dir;
    // ALSA with a card that no machine has: the open fails as on one without a sound card.
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 "
        "timeout 120 '" +
        std::string(BRASVEL_EXECUTABLE) + "' --scene MainMenu --frames 5 --data-dir '" +
        (dir / "data").string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string terminal = ReadText(dir / "out.txt");
    EXPECT_EQ(terminal, "Sound is off: no sound device was found\n");
}

}  // namespace
}  // namespace brasvel::test
