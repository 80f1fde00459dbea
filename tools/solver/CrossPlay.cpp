#include "tools/solver/CrossPlay.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/io/Replay.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/Parallel.h"

namespace brasvel::solver {

CrossPlayReport PlayAcross(const std::filesystem::path& assets,
                           const std::filesystem::path& workDir, const std::vector<int>& levels,
                           const std::vector<int>& solutions, unsigned threads, int maxFrames) {
    CrossPlayReport report;
    // The pointer events as stored, on the screen they were written for: what a player who
    // copied the answer of one level would draw on the next.
    std::map<int, Replay> replays;
    for (int s : solutions) {
        const ReplayParseResult parsed = LoadReplayFile(SolutionFile(assets, s));
        if (parsed.ok)
            replays[s] = parsed.replay;
        else
            report.missing.push_back(s);
    }
    std::atomic<size_t> next{0};
    std::atomic<int> plays{0};
    std::mutex found;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max<size_t>(1, std::min<size_t>(threads, levels.size())); ++t) {
        pool.emplace_back([&, t] {
            for (size_t i; (i = next++) < levels.size();) {
                const int level = levels[i];
                LevelTrial trial(assets, workDir / ("worker" + std::to_string(t)), level);
                for (const auto& [solution, replay] : replays) {
                    if (solution == level) continue;
                    for (const bool mirrored : {false, true}) {
                        ++plays;
                        const TrialResult r =
                            trial.PlayReplay(mirrored ? MirroredReplay(replay) : replay, maxFrames);
                        if (!r.won) continue;
                        std::lock_guard lock(found);
                        report.wins.push_back({solution, level, mirrored});
                    }
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    report.plays = plays;
    std::sort(report.wins.begin(), report.wins.end());
    return report;
}

CrossPlayVerdict JudgeCrossPlay(const CrossPlayReport& report, const std::vector<int>& levels,
                                const std::vector<int>& solutions,
                                const std::vector<CrossPlay>& allowed) {
    const auto contains = [](const std::vector<int>& list, int l) {
        return std::find(list.begin(), list.end(), l) != list.end();
    };
    const auto played = [&](const CrossPlay& p) {
        return contains(levels, p.level) && contains(solutions, p.solution) &&
               !contains(report.missing, p.solution) && p.level != p.solution;
    };
    const auto has = [](const std::vector<CrossPlay>& list, const CrossPlay& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    CrossPlayVerdict verdict;
    for (const CrossPlay& w : report.wins)
        if (!has(allowed, w)) verdict.unlisted.push_back(w);
    for (const CrossPlay& a : allowed)
        (played(a) && !has(report.wins, a) ? verdict.stale : verdict.kept).push_back(a);
    return verdict;
}

bool ReadAllowedCrossWins(const std::filesystem::path& file, std::vector<CrossPlay>& out,
                          std::string& error) {
    out.clear();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(line);
        std::string solutionWord, winsWord, levelWord, asWord, how, rest;
        CrossPlay play;
        if (!(words >> solutionWord >> play.solution >> winsWord >> levelWord >> play.level >>
              asWord >> how) ||
            solutionWord != "solution" || winsWord != "wins" || levelWord != "level" ||
            asWord != "as" || (how != "drawn" && how != "mirrored") || (words >> rest)) {
            error = file.string() + ":" + std::to_string(number) +
                    ": expected \"solution S wins level L as drawn|mirrored\"";
            return false;
        }
        play.mirrored = how == "mirrored";
        out.push_back(play);
    }
    std::sort(out.begin(), out.end());
    return true;
}

std::string DescribeCrossPlay(const CrossPlay& play) {
    return "solution " + std::to_string(play.solution) + " wins level " +
           std::to_string(play.level) + " as " + (play.mirrored ? "mirrored" : "drawn");
}

std::string FormatAllowedCrossWins(const std::vector<CrossPlay>& wins) {
    std::ostringstream out;
    out << "# Known cross wins: another level's stored solution, played as drawn or mirrored left\n"
           "# to right, wins the level named. Each is a level still to redesign; the list only\n"
           "# shrinks. Rewritten (never longer) by: brasvel_solver --cross-play --write-allowed\n"
           "# "
        << wins.size() << " cross wins. Levels still to redesign:";
    std::vector<int> levels;
    for (const CrossPlay& w : wins) levels.push_back(w.level);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int l : levels) out << " " << l;
    out << "\n";
    for (const CrossPlay& w : wins) out << DescribeCrossPlay(w) << "\n";
    return out.str();
}

}  // namespace brasvel::solver
