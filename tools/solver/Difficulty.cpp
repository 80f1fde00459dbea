#include "tools/solver/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/io/Replay.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/StrokeSampler.h"

namespace brasvel::solver {

namespace {

// The chapters as the level select groups them.
const char* ChapterOf(int level) {
    if (level <= 12) return "first";
    if (level <= 24) return "Egypt";
    if (level <= 30) return "Japan";
    if (level <= 40) return "Industrial";
    return "Challenges";
}

}  // namespace

LevelDifficulty MeasureDifficulty(const std::filesystem::path& assets,
                                  const std::filesystem::path& workDir, int level, int strokes,
                                  uint32_t seed, int maxFrames) {
    LevelDifficulty d;
    d.level = level;
    LevelTrial trial(assets, workDir, level);
    const LevelLayout layout = trial.Layout();
    if (!layout.ok) {
        d.problem = layout.error;
        return d;
    }
    d.maxInk = layout.maxInk;
    const ReplayParseResult stored = LoadReplayFile(SolutionFile(assets, level));
    if (stored.ok) {
        const TrialResult r = trial.PlayReplay(stored.replay, maxFrames);
        if (r.won && r.stars == 3) d.bestInk = r.inkSpent;
    }
    StrokeSampler sampler(layout, seed);
    for (int i = 0; i < strokes; ++i) {
        const Stroke stroke = sampler.Sample();
        const TrialResult r = trial.Play(stroke, {1280, 720}, maxFrames);
        ++d.strokes;
        if (!r.won) continue;
        ++d.wins;
        if (r.stars < 3) continue;
        ++d.threeStars;
        if (d.bestInk == 0 || r.inkSpent < d.bestInk) d.bestInk = r.inkSpent;
    }
    return d;
}

std::string FormatDifficultyTable(const std::vector<LevelDifficulty>& levels, int strokes,
                                  uint32_t seed) {
    std::ostringstream out;
    out << "# How hard each level is\n\n"
           "Written by `brasvel_solver --difficulty --table FILE` (tools/solver/Difficulty.h): "
        << strokes << " sampled\nstrokes a level, seed " << seed
        << ", each within the level's ink, played at 1280x720. *Wins* and\n*3 stars* are the "
           "shares of them that win and that win with three stars; *best ink* is the\nleast "
           "ink a three-star win takes (the stored solution's, or a sampled stroke's), as a "
           "share\nof the level's ink.\n\n";
    char line[256];
    out << "| level | chapter | ink | wins | 3 stars | best ink |\n"
           "|---:|---|---:|---:|---:|---:|\n";
    for (const LevelDifficulty& d : levels) {
        if (!d.problem.empty()) {
            std::snprintf(line, sizeof line, "| %d | %s | cannot be played: %s | | | |\n", d.level,
                          ChapterOf(d.level), d.problem.c_str());
        } else {
            const double n = std::max(1, d.strokes);
            char best[16] = "none";
            if (d.bestInk > 0 && d.maxInk > 0)
                std::snprintf(best, sizeof best, "%.0f%%", 100.0 * d.bestInk / d.maxInk);
            std::snprintf(line, sizeof line, "| %d | %s | %.0f | %.1f%% | %.1f%% | %s |\n", d.level,
                          ChapterOf(d.level), d.maxInk, 100.0 * d.wins / n,
                          100.0 * d.threeStars / n, best);
        }
        out << line;
    }
    return out.str();
}

}  // namespace brasvel::solver
