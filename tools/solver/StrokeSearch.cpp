#include "tools/solver/StrokeSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tools/solver/StrokeSampler.h"

namespace brasvel::solver {

namespace {

const ScreenSize kReference{1280, 720};
const ScreenSize kOtherScreens[] = {{1920, 1080}, {720, 1280}};
// A player draws when ready, not at a set moment: the same stroke started later, when moving
// scenery stands elsewhere, and by a player with every power-up upgraded, must win too.
const PlayConditions kOtherConditions[] = {
    {.firstStrokeFrame = PlayConditions{}.firstStrokeFrame + 40},
    {.firstStrokeFrame = PlayConditions{}.firstStrokeFrame + LevelTrial::kLatestStrokeDelay},
    {.upgradedPowerUps = true},
};

Stroke Shifted(const Stroke& stroke, Vec2 byReferencePixels) {
    const Vec2 by = byReferencePixels / CameraMapping::kReferencePixelsPerUnit;
    Stroke out = stroke;
    for (Vec2& p : out) p += by;
    return out;
}

// Higher is better: a three-star win beats any other win, a win beats any loss, and between
// runs that did not win, stars and getting close to the finish count.
double Score(const TrialResult& r) {
    if (r.won) return 1000.0 + 100.0 * r.stars - 50.0 * r.unmet;
    return 100.0 * r.stars - 50.0 * r.unmet - std::min(r.closestToFinish, 50.0f) -
           (r.lost ? 5.0 : 0.0);
}

class Search {
  public:
    Search(LevelTrial& trial, const LevelLayout& layout, const SearchOptions& options)
        : trial_(trial), options_(options), sampler_(layout, options.seed) {}

    // Rounds of sampling and refining until a solution is found or the plays run out.
    Solution Run(int level) {
        Solution best;
        best.level = level;
        while (Budget() && !best.solved) Round(best);
        return Finish(best);
    }

  private:
    struct Scored {
        Stroke stroke;
        double score;
    };

    void Round(Solution& best) {
        std::vector<Scored> pool;
        for (int i = 0; i < options_.samples && Budget(); ++i) {
            Stroke s = sampler_.Sample();
            pool.push_back({s, Evaluate(s, best)});
            if (best.solved) return;
        }
        std::sort(pool.begin(), pool.end(),
                  [](const Scored& a, const Scored& b) { return a.score > b.score; });
        pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(options_.keep)));
        for (Scored& start : pool) {
            Stroke current = start.stroke;
            double score = start.score;
            for (int step = 0; step < options_.refineSteps && Budget(); ++step) {
                const float t = float(step) / float(options_.refineSteps);
                const float sigma = kWideStep * std::pow(kFineStep / kWideStep, t);
                Stroke next = sampler_.Perturb(current, sigma);
                const double s = Evaluate(next, best);
                if (best.solved) return;
                if (s >= score) {  // equal scores move on, so flat regions are crossed
                    current = next;
                    score = s;
                }
            }
        }
    }

    static constexpr float kWideStep = 0.6f, kFineStep = 0.04f;  // world units

    bool Budget() const { return trials_ < options_.maxTrials; }

    TrialResult Play(const Stroke& s, ScreenSize screen) {
        ++trials_;
        return trial_.Play(s, screen, options_.maxFrames);
    }

    double Evaluate(const Stroke& s, Solution& best) {
        const TrialResult r = Play(s, kReference);
        double score = Score(r);
        if (Succeeds(r, options_)) {
            int trials = 0;
            const int robust = RobustVariants(trial_, s, options_, false, trials);
            trials_ += trials;
            score += 10.0 * robust;
            if (robust == kRequiredVariants) {
                best.solved = true;
                best.stroke = s;
            }
        }
        if (!best.solved && score > bestScore_) {
            bestScore_ = score;
            best.stroke = s;
            best.bestStars = r.stars;
            best.bestWon = r.won;
        }
        return score;
    }

    Solution Finish(Solution best) {
        if (best.solved) {
            best.bestStars = 3;
            best.bestWon = true;
            int trials = 0;
            best.marginPixels = WinningMargin(trial_, best.stroke, options_, trials);
            trials_ += trials;
        }
        best.trials = trials_;
        return best;
    }

    LevelTrial& trial_;
    SearchOptions options_;
    StrokeSampler sampler_;
    int trials_ = 0;
    double bestScore_ = -1e18;
};

}  // namespace

bool Succeeds(const TrialResult& r, const SearchOptions& options) {
    return r.won && r.unmet == 0 && (!options.starsRequired || r.stars == 3);
}

std::vector<Vec2> ShiftsBetween(float from, float to) {
    constexpr float kDiagonal = 0.70710678f;
    std::vector<Vec2> shifts;
    for (int d = static_cast<int>(std::floor(from)) + 1; d <= static_cast<int>(to); ++d) {
        const float f = static_cast<float>(d);
        for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1},
                         Vec2{kDiagonal, kDiagonal}, Vec2{-kDiagonal, kDiagonal},
                         Vec2{kDiagonal, -kDiagonal}, Vec2{-kDiagonal, -kDiagonal}})
            shifts.push_back(dir * f);
    }
    return shifts;
}

Replay ShiftedReplay(Replay replay, Vec2 byReferencePixels, float referenceScale) {
    for (ReplayEvent& event : replay.events)
        event.sample.position += byReferencePixels * referenceScale;
    return replay;
}

std::vector<Vec2> FailingShifts(LevelTrial& trial, const Replay& replay, float margin,
                                const SearchOptions& options, bool stopEarly) {
    const float scale = trial.Mapping({replay.screenWidth, replay.screenHeight}).ReferenceScale();
    std::vector<Vec2> failing;
    for (Vec2 shift : ShiftsBetween(0, margin)) {
        if (Succeeds(trial.PlayReplay(ShiftedReplay(replay, shift, scale), options.maxFrames),
                     options))
            continue;
        failing.push_back(shift);
        if (stopEarly) break;
    }
    return failing;
}

int RobustVariants(LevelTrial& trial, const Stroke& stroke, const SearchOptions& options,
                   bool stopEarly, int& trials) {
    int wins = 0;
    for (Vec2 shift : ShiftsBetween(0, kMarginSteps[0])) {
        ++trials;
        if (Succeeds(trial.Play(Shifted(stroke, shift), kReference, options.maxFrames), options))
            ++wins;
        else if (stopEarly)
            return wins;
    }
    for (ScreenSize screen : kOtherScreens) {
        ++trials;
        if (Succeeds(trial.Play(stroke, screen, options.maxFrames), options))
            ++wins;
        else if (stopEarly)
            return wins;
    }
    for (const PlayConditions& conditions : kOtherConditions) {
        ++trials;
        if (Succeeds(trial.Play(stroke, kReference, options.maxFrames, false, conditions), options))
            ++wins;
        else if (stopEarly)
            return wins;
    }
    return wins;
}

float WinningMargin(LevelTrial& trial, const Stroke& stroke, const SearchOptions& options,
                    int& trials) {
    float margin = 0;
    for (float d : kMarginSteps) {
        for (Vec2 shift : ShiftsBetween(margin, d)) {
            ++trials;
            if (!Succeeds(trial.Play(Shifted(stroke, shift), kReference, options.maxFrames),
                          options))
                return margin;
        }
        margin = d;
    }
    return margin;
}

std::vector<Vec2> SuggestStars(LevelTrial& trial, const Stroke& stroke,
                               const SearchOptions& options) {
    return SpotsAlongPath(trial, stroke, options, {0.2f, 0.5f, 0.8f});
}

std::vector<Vec2> SpotsAlongPath(LevelTrial& trial, const Stroke& stroke,
                                 const SearchOptions& options, std::vector<float> fractions) {
    const TrialResult r = trial.Play(stroke, kReference, options.maxFrames, true);
    std::vector<Vec2> stars;
    // The straight fall from where the character hung is the same for every stroke: stars
    // start where the line has turned the character aside.
    size_t first = 0;
    while (first < r.path.size() && std::abs(r.path[first].x - r.path.front().x) < 1.0f) ++first;
    if (r.path.size() - first < 4) return stars;
    std::vector<float> along{0};
    for (size_t i = first + 1; i < r.path.size(); ++i)
        along.push_back(along.back() + Distance(r.path[i - 1], r.path[i]));
    for (float fraction : fractions) {
        const auto at = std::lower_bound(along.begin(), along.end(), fraction * along.back());
        stars.push_back(r.path[first + static_cast<size_t>(at - along.begin())]);
    }
    return stars;
}

Solution SolveLevel(const std::filesystem::path& assets, const std::filesystem::path& workDir,
                    int level, const SearchOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    LevelTrial trial(assets, workDir, level);
    const LevelLayout layout = trial.Layout();
    Solution solution;
    if (!layout.ok || layout.cameraMovesBeforeTheStroke) {
        solution.level = level;
        solution.problem = layout.ok ? "the camera moves before anything is drawn (start a "
                                       "follower where it follows the hanging character from)"
                                     : layout.error;
    } else {
        Search search(trial, layout, options);
        solution = search.Run(level);
    }
    solution.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return solution;
}

}  // namespace brasvel::solver
