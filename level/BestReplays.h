// The player's own best winning attempt of each level, kept in the data folder as a replay
// ("best_levelNN.txt") to be watched again: the win with the most stars, then the least ink.
// A later worse win never replaces it; a save is atomic, so a kill leaves the old best whole.
// Its first line says what it won ("# kept: 3 stars, 212.5 ink"), so a new win is compared
// without playing anything. A damaged file is refused with a log line and set aside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/Replay.h"

namespace brasvel {

class World;

class BestReplays {
  public:
    // A kept replay is at most this big; a longer attempt is refused, never cut, since a cut
    // one would not play to the same win.
    static constexpr size_t kMaxBytes = 1024 * 1024;

    struct Kept {
        Replay tape;
        int stars = 0;
        float ink = 0;  // reference pixels of ink the win drew
    };

    static std::filesystem::path PathFor(const std::filesystem::path& dataDir, int level);
    // Whether a file is kept for the level (not whether it is sound: Read says that).
    static bool Exists(const std::filesystem::path& dataDir, int level);
    // The kept replay of the level, or none: missing, or refused (logged, and the file set
    // aside so that the next win is kept in its place).
    static std::optional<Kept> Read(World& world, int level);
    // A won attempt: kept when it beats what is kept (more stars, or as many with less ink).
    // True when it was written.
    static bool Offer(World& world, int level, int stars, float ink, const Replay& tape);

    // The file's text, and reading it back (nullopt with `error` set when it is not one).
    static std::string Format(const Kept& kept);
    static std::optional<Kept> Parse(std::string_view text, std::string& error);
    // Whether a win of `stars` and `ink` beats `kept`.
    static bool Beats(int stars, float ink, const Kept& kept);
};

}  // namespace brasvel
