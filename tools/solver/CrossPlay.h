// Plays each level's stored solution on the other levels, as drawn and mirrored left to right:
// a level that another level's answer wins is not a puzzle of its own. Wins that are known and
// waiting for a redesign are kept in an allow-list file, which may only shrink: a win not on
// it fails, and so does an entry that no longer wins (the list is then rewritten shorter).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brasvel::solver {

struct CrossPlay {
    int solution = 0;  // the level whose stored solution is played
    int level = 0;     // the level it is played on
    bool mirrored = false;
    bool operator==(const CrossPlay&) const = default;
    auto operator<=>(const CrossPlay&) const = default;
};

struct CrossPlayReport {
    int plays = 0;
    std::vector<CrossPlay> wins;  // sorted
    std::vector<int> missing;     // levels without a stored solution (not played)
};

// Plays the stored solution of every level in `solutions` on every level in `levels` but its
// own, both ways, on `threads` threads. `maxFrames` bounds each run after the release.
CrossPlayReport PlayAcross(const std::filesystem::path& assets,
                           const std::filesystem::path& workDir, const std::vector<int>& levels,
                           const std::vector<int>& solutions, unsigned threads, int maxFrames);

// A run's wins held against the allow-list: only what was played can be judged, so an entry
// whose solution or level was not played is kept as it is.
struct CrossPlayVerdict {
    std::vector<CrossPlay> unlisted;  // wins the list does not hold: each fails
    std::vector<CrossPlay> stale;     // entries played that no longer win: each fails
    std::vector<CrossPlay> kept;      // the list without the stale entries
    bool Passes() const { return unlisted.empty() && stale.empty(); }
};
CrossPlayVerdict JudgeCrossPlay(const CrossPlayReport& report, const std::vector<int>& levels,
                                const std::vector<int>& solutions,
                                const std::vector<CrossPlay>& allowed);

// The allow-list file: one "solution S wins level L as drawn|mirrored" a line, '#' comments.
// An unreadable or missing file is an empty list; `error` names a line it cannot read.
bool ReadAllowedCrossWins(const std::filesystem::path& file, std::vector<CrossPlay>& out,
                          std::string& error);
std::string FormatAllowedCrossWins(const std::vector<CrossPlay>& wins);
std::string DescribeCrossPlay(const CrossPlay& play);

}  // namespace brasvel::solver
