// Command-line options of the game executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brasvel {

struct HostOptions {
    bool headless = false;
    std::string scene;           // name or index; empty: the first scene of the list
    std::optional<long> frames;  // stop after this many frames
    std::string replayFile;
    std::string watchFile;  // a shared replay (platform/io/SharedReplay.h)
    std::string recordFile;
    std::string dataDir;  // empty: the per-user preference folder
    std::string logFile;  // empty: log.txt in the data folder
    std::string screenshotFile;
    std::string assetsDir;  // empty: the assets folder found next to the executable or source
    bool fullscreen = false;
    bool verbose = false;  // every log line on standard error, not only warnings and errors
    int width = 1280, height = 720;
    bool help = false;  // --help / -h: print Usage() and exit

    // Parses argv; false with `error` set on an unknown or incomplete option.
    static bool Parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace brasvel
