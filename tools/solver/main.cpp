// The level solver: for each level asked for, searches a stroke that wins with three stars on
// every variant (see StrokeSearch.h), prints a line per level and, with --write, stores the
// solution as assets/replays/levelNN.txt. Levels run in parallel, one per thread. Exits 1 when
// a level could not be solved, so a broken level shows at once.
//
//   brasvel_solver [--levels 4-45|4,7,9] [--threads N] [--write] [--assets DIR] [--seed N]
//                  [--samples N] [--max-trials N] [--suggest-stars] [--suggest-coins]
//                  [--cross-play [--allowed FILE] [--write-allowed]]
//                  [--check-stored [--margin PX] [--trace N [--wander PX] [--floor PCT]]]
//                  [--difficulty [--strokes N] [--table FILE]] [--coins]
//
// --suggest-stars is for laying out a level: any robust win counts, and three star positions
// along its path are printed for the level's description. --suggest-coins plays each level's
// stored solution and prints fourteen coin positions around its stars, along the same path.
// --cross-play plays every stored solution on every other level, drawn and mirrored, and fails
// on a win the allow-list does not hold; --write-allowed rewrites the list.
// --check-stored plays each stored solution shifted by every whole reference pixel up to the
// margin in eight directions. With --trace N it instead plays the solution as N hands would
// trace the hint's dots: each hand drifts smoothly up to --wander reference pixels (default 4)
// off them on each axis and draws at its own pace (half to twice the stored speed); the hands
// come from --seed, so the shares are the same on every run. It prints the share of traces that
// win with three stars and fails, naming them, when levels fall below --floor percent (90).
// --difficulty plays a fixed family of sampled strokes (--strokes, from --seed) on each level
// and prints the shares that win and win with three stars; --table writes them as a file.
// --coins counts the coins a playthrough of the stored solutions takes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "economy/CollectCoins.h"
#include "tools/solver/CrossPlay.h"
#include "tools/solver/Difficulty.h"
#include "tools/solver/HandTrace.h"
#include "tools/solver/Parallel.h"
#include "tools/solver/StrokeSearch.h"

namespace fs = std::filesystem;
using namespace brasvel;
using namespace brasvel::solver;

namespace {

bool ParseLevels(const std::string& text, std::vector<int>& out) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const size_t dash = item.find('-');
        try {
            const int first = std::stoi(item.substr(0, dash));
            const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
            if (first < 1 || last < first) return false;
            for (int l = first; l <= last; ++l) out.push_back(l);
        } catch (const std::exception&) {
            return false;
        }
    }
    return !out.empty();
}

std::string ReplayText(const Solution& s, const fs::path& assets, const fs::path& work) {
    LevelTrial trial(assets, work, s.level);
    const Replay replay = LevelTrial::StrokeReplay(s.stroke, trial.Mapping({1280, 720}));
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line,
                  "# Level %d: won with 3 stars, every power-up taken and every lamp lit.\n"
                  "# Still wins shifted by every whole reference pixel up to %.0f in eight "
                  "directions, at 1920x1080 and 720x1280, drawn later, and with every power-up "
                  "upgraded.\n",
                  s.level, s.marginPixels);
    out << line << "# Found by tools/solver (brasvel_solver). Stroke in world units:";
    for (Vec2 p : s.stroke) {
        std::snprintf(line, sizeof line, " (%.3f, %.3f)", p.x, p.y);
        out << line;
    }
    out << "\n" << FormatReplay(replay);
    return out.str();
}

int SuggestCoins(const std::vector<int>& levels, const fs::path& assets,
                 const SearchOptions& options) {
    const fs::path work = fs::temp_directory_path() / ("brasvel-coins-" + std::to_string(getpid()));
    for (int level : levels) {
        const Stroke stroke = ReadStoredStroke(SolutionFile(assets, level));
        if (stroke.empty()) continue;
        LevelTrial trial(assets, work, level);
        std::printf("level %2d coins:", level);
        // Short trails of coins before, between and after the stars (which sit at 0.2, 0.5
        // and 0.8 of the path).
        const std::vector<float> fractions = {0.05f,  0.1f,   0.15f,  0.275f, 0.325f,
                                              0.375f, 0.425f, 0.575f, 0.625f, 0.675f,
                                              0.725f, 0.85f,  0.9f,   0.95f};
        for (Vec2 p : SpotsAlongPath(trial, stroke, options, fractions))
            std::printf(" (%.2f, %.2f)", p.x, p.y);
        std::printf("\n");
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}

// Every level's stored solution on every other level of `levels` after the first lesson,
// which many strokes may win. Fails on a win the allow-list does not hold (a missing list holds
// none) and on an entry that no longer wins. --write-allowed rewrites the list to the entries
// that still win; only a list that does not exist yet is started with every win found.
int CheckCrossPlay(const std::vector<int>& levels, const fs::path& assets, const fs::path& work,
                   const fs::path& allowedFile, bool write, unsigned threads, int maxFrames) {
    std::vector<int> targets;
    for (int l : levels)
        if (l > 1) targets.push_back(l);
    const CrossPlayReport report = PlayAcross(assets, work, targets, levels, threads, maxFrames);
    for (int l : report.missing) std::printf("level %2d has no stored solution to play\n", l);
    std::vector<CrossPlay> allowed;
    std::string error;
    if (!ReadAllowedCrossWins(allowedFile, allowed, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (write && !fs::exists(allowedFile)) allowed = report.wins;
    const CrossPlayVerdict verdict = JudgeCrossPlay(report, targets, levels, allowed);
    for (const CrossPlay& w : report.wins) {
        const bool known = std::find(verdict.unlisted.begin(), verdict.unlisted.end(), w) ==
                           verdict.unlisted.end();
        std::printf("%s%s\n", DescribeCrossPlay(w).c_str(), known ? " (allowed)" : "");
    }
    std::printf(
        "%zu of %d cross plays win: %zu allowed, %zu not on the allow-list; %zu listed "
        "no longer win\n",
        report.wins.size(), report.plays, report.wins.size() - verdict.unlisted.size(),
        verdict.unlisted.size(), verdict.stale.size());
    for (const CrossPlay& u : verdict.unlisted)
        std::printf("NOT ALLOWED: %s\n", DescribeCrossPlay(u).c_str());
    for (const CrossPlay& s : verdict.stale)
        std::printf("NO LONGER WINS (take it off the list): %s\n", DescribeCrossPlay(s).c_str());
    if (write) {
        std::ofstream(allowedFile, std::ios::trunc) << FormatAllowedCrossWins(verdict.kept);
        std::printf("%s: %zu cross wins allowed\n", allowedFile.c_str(), verdict.kept.size());
        return verdict.unlisted.empty() ? 0 : 1;
    }
    return verdict.Passes() ? 0 : 1;
}

// Each level's stored solution, played as stored, shifted by every whole reference pixel up to
// `margin` in eight directions: what a player gets who draws the answer almost where it is.
int CheckStored(const std::vector<int>& levels, const fs::path& assets, const fs::path& work,
                float margin, const SearchOptions& options) {
    int failing = 0;
    for (int level : levels) {
        const ReplayParseResult stored = LoadReplayFile(SolutionFile(assets, level));
        if (!stored.ok) {
            std::printf("level %2d  no stored solution: %s\n", level, stored.error.c_str());
            ++failing;
            continue;
        }
        LevelTrial trial(assets, work, level);
        const std::vector<Vec2> shifts =
            FailingShifts(trial, stored.replay, margin, options, false);
        if (shifts.empty()) {
            std::printf("level %2d  holds a margin of %.0f px\n", level, margin);
            continue;
        }
        ++failing;
        std::printf("level %2d  FAILS shifted by", level);
        for (Vec2 s : shifts) std::printf(" (%+.1f, %+.1f)", s.x, s.y);
        std::printf(" reference px (x right, y down)\n");
    }
    std::printf("%zu of %zu stored solutions hold a margin of %.0f px\n",
                levels.size() - static_cast<size_t>(failing), levels.size(), margin);
    return failing == 0 ? 0 : 1;
}

// Each level's stored solution traced by hand (see HandTrace.h): the share of traces that win
// with three stars, and the levels below `floorPercent`.
int CheckTraces(const std::vector<int>& levels, const fs::path& assets, const fs::path& work,
                const TraceOptions& trace, double floorPercent, unsigned threads,
                const SearchOptions& options) {
    std::vector<TraceShare> shares(levels.size());
    std::vector<std::string> problems(levels.size());
    std::mutex print;
    ForEachInParallel(levels.size(), threads, [&](size_t i, unsigned worker) {
        const ReplayParseResult stored = LoadReplayFile(SolutionFile(assets, levels[i]));
        if (!stored.ok) {
            problems[i] = stored.error;
        } else {
            LevelTrial trial(assets, work / ("worker" + std::to_string(worker)), levels[i]);
            shares[i] = TraceWins(trial, levels[i], stored.replay, trace, options);
        }
        std::lock_guard lock(print);
        if (!problems[i].empty())
            std::printf("level %2d  no stored solution: %s\n", levels[i], problems[i].c_str());
        else
            std::printf("level %2d  %3d of %3d hand traces win with 3 stars (%5.1f%%)\n", levels[i],
                        shares[i].wins, shares[i].traces, 100 * shares[i].Share());
        std::fflush(stdout);
    });
    std::vector<int> below;
    for (size_t i = 0; i < levels.size(); ++i)
        if (!problems[i].empty() || 100 * shares[i].Share() < floorPercent)
            below.push_back(levels[i]);
    std::printf(
        "%zu of %zu stored solutions win at least %.0f%% of %d hand traces (wander %.1f "
        "px, seed %u)",
        levels.size() - below.size(), levels.size(), floorPercent, trace.traces, trace.wanderPixels,
        trace.seed);
    if (!below.empty()) {
        std::printf("; below:");
        for (int l : below) std::printf(" %d", l);
    }
    std::printf("\n");
    return below.empty() ? 0 : 1;
}

// The difficulty table of `levels`: printed, and written to `table` when one is named.
int WriteDifficulty(const std::vector<int>& levels, const fs::path& assets, const fs::path& work,
                    const fs::path& table, int strokes, unsigned threads,
                    const SearchOptions& options) {
    std::vector<LevelDifficulty> rows(levels.size());
    ForEachInParallel(levels.size(), threads, [&](size_t i, unsigned worker) {
        rows[i] = MeasureDifficulty(assets, work / ("worker" + std::to_string(worker)), levels[i],
                                    strokes, options.seed, options.maxFrames);
    });
    const std::string text = FormatDifficultyTable(rows, strokes, options.seed);
    std::printf("%s", text.c_str());
    if (!table.empty() && !(std::ofstream(table, std::ios::trunc) << text)) {
        std::fprintf(stderr, "%s: cannot be written\n", table.c_str());
        return 2;
    }
    for (const LevelDifficulty& d : rows)
        if (!d.problem.empty()) return 1;
    return 0;
}

// What a full playthrough earns: each level's stored solution played, its coins counted, and
// how many such passes (with the win panel's video doubling every level's coins) reach the
// Challenges' price. A pass is every level asked for (the Challenges are what is bought).
int CountCoins(const std::vector<int>& levels, const fs::path& assets, const fs::path& work,
               const SearchOptions& options) {
    int laid = 0, taken = 0;
    for (int level : levels) {
        const ReplayParseResult stored = LoadReplayFile(SolutionFile(assets, level));
        if (!stored.ok) {
            std::printf("level %2d  no stored solution: %s\n", level, stored.error.c_str());
            return 1;
        }
        LevelTrial trial(assets, work, level);
        const TrialResult r = trial.PlayReplay(stored.replay, options.maxFrames);
        std::printf("level %2d  %2d of %2d coins taken by its stored solution%s\n", level,
                    r.coinsTaken, r.coins, r.won ? "" : " (NOT WON)");
        laid += r.coins;
        taken += r.coinsTaken;
    }
    constexpr int kCoinValue = CollectCoins::kCoinValue, kChallenges = 3000;
    const auto passes = [&](int coins) {
        const int perPass = 2 * kCoinValue * coins;  // the video doubles each level's coins
        return perPass > 0 ? static_cast<double>(kChallenges) / perPass : 0.0;
    };
    std::printf(
        "a pass takes %d of the %d coins laid (%d and %d with the videos); the "
        "Challenges (%d) open after %.1f passes taking what the stored solutions take, "
        "%.1f taking every coin\n",
        taken, laid, kCoinValue * taken, 2 * kCoinValue * taken, kChallenges, passes(taken),
        passes(laid));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    fs::path assets = BRASVEL_SOURCE_ASSETS;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool write = false;
    bool suggestCoins = false;
    bool crossPlay = false;
    float checkMargin = 0;
    TraceOptions trace;
    trace.traces = 0;
    double traceFloor = 90;
    bool coins = false;
    bool difficulty = false;
    int strokes = 2000;
    fs::path table;
    fs::path allowed = fs::path(BRASVEL_SOURCE_ASSETS).parent_path() / "tools" / "solver" /
                       "cross_wins_allowed.txt";
    SearchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (arg == "--levels" && hasValue) {
                if (!ParseLevels(argv[++i], levels)) throw std::invalid_argument(arg);
            } else if (arg == "--threads" && hasValue) {
                threads = static_cast<unsigned>(std::max(1, std::stoi(argv[++i])));
            } else if (arg == "--assets" && hasValue) {
                assets = argv[++i];
            } else if (arg == "--seed" && hasValue) {
                options.seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            } else if (arg == "--samples" && hasValue) {
                options.samples = std::max(1, std::stoi(argv[++i]));
            } else if (arg == "--max-trials" && hasValue) {
                options.maxTrials = std::max(1, std::stoi(argv[++i]));
            } else if (arg == "--check-stored") {
                checkMargin = kMarginSteps[0];
            } else if (arg == "--margin" && hasValue) {
                checkMargin = std::stof(argv[++i]);
                if (!(checkMargin >= 1)) throw std::invalid_argument(arg);
            } else if (arg == "--trace" && hasValue) {
                trace.traces = std::stoi(argv[++i]);
                if (trace.traces < 1) throw std::invalid_argument(arg);
            } else if (arg == "--wander" && hasValue) {
                trace.wanderPixels = std::stof(argv[++i]);
                if (!(trace.wanderPixels >= 0)) throw std::invalid_argument(arg);
            } else if (arg == "--floor" && hasValue) {
                traceFloor = std::stod(argv[++i]);
            } else if (arg == "--coins") {
                coins = true;
            } else if (arg == "--difficulty") {
                difficulty = true;
            } else if (arg == "--strokes" && hasValue) {
                strokes = std::max(1, std::stoi(argv[++i]));
            } else if (arg == "--table" && hasValue) {
                table = argv[++i];
            } else if (arg == "--cross-play") {
                crossPlay = true;
            } else if (arg == "--allowed" && hasValue) {
                allowed = argv[++i];
            } else if (arg == "--write-allowed") {
                crossPlay = write = true;
            } else if (arg == "--suggest-coins") {
                suggestCoins = true;
            } else if (arg == "--suggest-stars") {
                options.starsRequired = false;
            } else if (arg == "--write") {
                write = true;
            } else {
                throw std::invalid_argument(arg);
            }
        } catch (const std::exception&) {
            std::fprintf(
                stderr,
                "usage: brasvel_solver [--levels 4-45|4,7] [--threads N] [--write] "
                "[--assets DIR] [--seed N] [--samples N] [--max-trials N] [--suggest-stars] "
                "[--suggest-coins] [--cross-play [--allowed FILE] [--write-allowed]] "
                "[--check-stored [--margin PX] [--trace N [--wander PX] [--floor PCT]]] "
                "[--difficulty [--strokes N] [--table FILE]] "
                "[--coins]\n");
            return 2;
        }
    }
    // A playthrough for --coins is every level before the Challenges it buys.
    if (levels.empty())
        for (int l = 1; l <= (coins ? 40 : 45); ++l) levels.push_back(l);
    if (suggestCoins) return SuggestCoins(levels, assets, options);

    // Every play saves progress with fsync; a memory-backed folder keeps that off the disk.
    std::error_code shm;
    const fs::path temp =
        fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path work = temp / ("brasvel-solver-" + std::to_string(getpid()));
    if (coins) {
        const int status = CountCoins(levels, assets, work, options);
        std::error_code ec;
        fs::remove_all(work, ec);
        return status;
    }
    if (trace.traces > 0) {
        trace.seed = options.seed;
        const int status = CheckTraces(levels, assets, work, trace, traceFloor, threads, options);
        std::error_code ec;
        fs::remove_all(work, ec);
        return status;
    }
    if (checkMargin > 0) {
        const int status = CheckStored(levels, assets, work, checkMargin, options);
        std::error_code ec;
        fs::remove_all(work, ec);
        return status;
    }
    if (crossPlay) {
        const int status =
            CheckCrossPlay(levels, assets, work, allowed, write, threads, options.maxFrames);
        std::error_code ec;
        fs::remove_all(work, ec);
        return status;
    }
    if (difficulty) {
        const int status = WriteDifficulty(levels, assets, work, table, strokes, threads, options);
        std::error_code ec;
        fs::remove_all(work, ec);
        return status;
    }
    std::vector<Solution> solutions(levels.size());
    std::mutex print;
    ForEachInParallel(levels.size(), threads, [&](size_t i, unsigned worker) {
        SearchOptions mine = options;
        mine.seed = options.seed * 7919u + static_cast<uint32_t>(levels[i]);
        solutions[i] =
            SolveLevel(assets, work / ("worker" + std::to_string(worker)), levels[i], mine);
        const Solution& s = solutions[i];
        std::lock_guard lock(print);
        if (!s.problem.empty())
            std::printf("level %2d  cannot be tried: %s\n", s.level, s.problem.c_str());
        else if (s.solved)
            std::printf("level %2d  3 stars, margin %2.0f px, %5d plays, %6.1f s\n", s.level,
                        s.marginPixels, s.trials, s.seconds);
        else
            std::printf("level %2d  NOT SOLVED: best %s with %d stars, %5d plays, %6.1f s\n",
                        s.level, s.bestWon ? "won" : "lost", std::max(0, s.bestStars), s.trials,
                        s.seconds);
        std::fflush(stdout);
    });

    int unsolved = 0;
    double seconds = 0;
    for (const Solution& s : solutions) {
        seconds = std::max(seconds, s.seconds);
        if (!s.solved) {
            ++unsolved;
            continue;
        }
        if (!options.starsRequired) {
            LevelTrial trial(assets, work / "stars", s.level);
            std::printf("level %2d stars:", s.level);
            for (Vec2 p : SuggestStars(trial, s.stroke, options))
                std::printf(" (%.2f, %.2f)", p.x, p.y);
            std::printf("\n");
            continue;
        }
        if (write) {
            std::ofstream(SolutionFile(assets, s.level), std::ios::trunc)
                << ReplayText(s, assets, work / "write");
        }
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    std::printf("%zu of %zu levels solved with three stars; unsolved: %d\n",
                levels.size() - static_cast<size_t>(unsolved), levels.size(), unsolved);
    return unsolved == 0 ? 0 : 1;
}
