// Finds a stroke that wins a level with three stars and is not knife-edge: shifted by a few
// reference pixels in each direction, drawn on a large landscape and a portrait screen, drawn
// later, or by a player whose power-ups last longest, it still wins with three stars. Sampled
// strokes (mostly under and around the hanging character) are refined by a local search whose steps
// shrink as it goes; a stroke that wins is scored by how many of those variants win too, so the
// search walks towards the middle of a winning area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/solver/LevelTrial.h"

namespace brasvel::solver {

struct SearchOptions {
    int samples = 300;      // random strokes tried in each round
    int keep = 6;           // best of them refined
    int refineSteps = 120;  // local-search steps per kept stroke
    int maxTrials = 20000;  // plays of the level in all, variants included
    int maxFrames = 900;    // frames a run may last after the release
    uint32_t seed = 1;
    // False while a level is being laid out: any win counts, and the stars are then placed
    // along the winning path (SuggestStars).
    bool starsRequired = true;
};

struct Solution {
    int level = 0;
    bool solved = false;  // three stars, on every variant
    int bestStars = -1;   // best seen on the reference screen
    bool bestWon = false;
    Stroke stroke;           // the solution, or the best stroke seen
    float marginPixels = 0;  // the largest tested shift (reference pixels) that still wins
    int trials = 0;
    double seconds = 0;
    std::string problem;  // why the level could not be tried, if it could not
};

// A win counts when it also meets what the level is about: every power-up taken, every lamp
// lit on the way (and three stars, unless a level is being laid out).
bool Succeeds(const TrialResult& r, const SearchOptions& options);

// The margins, in reference pixels, a solution is checked to (the first one is required).
// A margin of d holds when the stroke wins shifted by every whole pixel up to d in each of the
// eight directions (sideways, up and down, and diagonally by the same distance): a winning area
// can have holes, so its edge alone says little.
inline constexpr float kMarginSteps[] = {3, 6, 9, 12, 18, 24, 36};

// The shifts a margin of `to` adds to one of `from`: eight directions at each whole pixel in
// (from, to], nearest first.
std::vector<Vec2> ShiftsBetween(float from, float to);

// The pointer events moved by `byReferencePixels` on their screen (y down, as the screen's).
Replay ShiftedReplay(Replay replay, Vec2 byReferencePixels, float referenceScale);

// The shifts up to `margin` at which a stored solution's pointer events do not win with
// three stars, every power-up taken and every lamp lit (empty: it holds the margin).
std::vector<Vec2> FailingShifts(LevelTrial& trial, const Replay& replay, float margin,
                                const SearchOptions& options, bool stopEarly);

Solution SolveLevel(const std::filesystem::path& assets, const std::filesystem::path& workDir,
                    int level, const SearchOptions& options);

// Every shift up to the required margin, two other screens, two later starts and a player
// with every upgrade.
inline constexpr int kRequiredVariants = 8 * static_cast<int>(kMarginSteps[0]) + 5;

// How many of the required variants of `stroke` win with three stars (0..kRequiredVariants),
// stopping at the first that fails when `stopEarly`.
int RobustVariants(LevelTrial& trial, const Stroke& stroke, const SearchOptions& options,
                   bool stopEarly, int& trials);

// Three star positions along the path that `stroke` makes the character take, spread over the
// flight and the roll before the finish.
std::vector<Vec2> SuggestStars(LevelTrial& trial, const Stroke& stroke,
                               const SearchOptions& options);
// Points at the given fractions of the same path (coins go between the stars).
std::vector<Vec2> SpotsAlongPath(LevelTrial& trial, const Stroke& stroke,
                                 const SearchOptions& options, std::vector<float> fractions);

// The largest of kMarginSteps for which every shift up to it still wins with three stars
// (0: none).
float WinningMargin(LevelTrial& trial, const Stroke& stroke, const SearchOptions& options,
                    int& trials);

}  // namespace brasvel::solver
