// How hard a level is, measured rather than guessed: one fixed family of sampled strokes (the
// solver's sampler, the same seed on every level, each stroke within the level's ink) is played
// on the level, and the shares that win and that win with three stars are counted, with the
// least ink a three-star win needs (the stored solution's, or a sampled stroke's if less).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brasvel::solver {

struct LevelDifficulty {
    int level = 0;
    int strokes = 0;     // sampled strokes played
    int wins = 0;        // of them, won
    int threeStars = 0;  // of them, won with three stars
    float maxInk = 0;    // the level's ink, reference pixels
    float bestInk = 0;   // the least ink of a three-star win seen; 0 when none was
    std::string problem;
};

LevelDifficulty MeasureDifficulty(const std::filesystem::path& assets,
                                  const std::filesystem::path& workDir, int level, int strokes,
                                  uint32_t seed, int maxFrames);

// The table as published: a Markdown file with one row a level, and how it was made.
std::string FormatDifficultyTable(const std::vector<LevelDifficulty>& levels, int strokes,
                                  uint32_t seed);

}  // namespace brasvel::solver
