// One attempt at a level: the game started headless through the real host on a given screen,
// one stroke drawn by scripted pointer events, played until the level is won or lost or the
// frame budget runs out. Strokes are in world units; the level's own camera turns them into
// screen pixels, so the same stroke can be tried on any screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/Replay.h"

namespace brasvel::solver {

using Stroke = std::vector<Vec2>;  // world units, in drawing order

struct ScreenSize {
    int width = 1280, height = 720;
};

// How the level's main camera maps world units to pixels on one screen, read in the frame the
// stroke starts (a camera fitter may change it on its first frame, a follower on any).
struct CameraMapping {
    float pixelsPerUnit = 72;
    Vec2 center;  // the world point at the middle of the screen
    ScreenSize screen;
    Vec2 ToScreen(Vec2 world) const;
    // Pixels on this screen per reference pixel (a 720-pixel-high view of the same level).
    float ReferenceScale() const { return pixelsPerUnit / kReferencePixelsPerUnit; }
    static constexpr float kReferencePixelsPerUnit = 72;
};

// What a level shows before anything is drawn.
struct LevelLayout {
    bool ok = false;
    std::string error;
    Vec2 character;
    bool hasFinish = false;
    Vec2 finish;
    float maxInk = 0;       // reference pixels of pointer travel; 0 when unknown
    Vec2 viewMin, viewMax;  // the world rectangle the camera shows at 1280x720
    // The camera moves before anything is drawn (a follower not placed where it follows the
    // hanging character from): a stroke drawn on the screen would land somewhere else than
    // where it was aimed, so such a level cannot be played by strokes in world units.
    bool cameraMovesBeforeTheStroke = false;
};

// When and with what the stroke is drawn: a player starts at any moment (moving scenery is then
// somewhere else) and may have bought longer power-ups.
struct PlayConditions {
    int firstStrokeFrame = 30;
    bool upgradedPowerUps = false;  // every power-up bought to its longest duration
};

struct TrialResult {
    bool won = false, lost = false;
    int stars = 0;
    int frames = 0;                 // frames played after the stroke began
    float closestToFinish = 1e9f;   // world units, over the whole run
    float inkUsed = 0;              // reference pixels of the stroke asked for
    float inkSpent = 0;             // reference pixels the level's ink bar lost to it
    int unmet = 0;                  // power-up pickups never taken and lamps never lit
    int coins = 0, coinsTaken = 0;  // the level's coins, and how many of them were picked up
    std::vector<Vec2> path;         // the character each frame after the release, if asked
};

// A level's stored solution: <assets>/replays/levelNN.txt.
std::filesystem::path SolutionFile(const std::filesystem::path& assets, int level);

class LevelTrial {
  public:
    static constexpr int kFirstStrokeFrame = PlayConditions{}.firstStrokeFrame;
    static constexpr int kLatestStrokeDelay = 100;     // frames after the first a stroke may start
    static constexpr float kStepReferencePixels = 14;  // finger travel per frame

    LevelTrial(std::filesystem::path assetsDir, std::filesystem::path workDir, int level);

    LevelLayout Layout();
    CameraMapping Mapping(ScreenSize screen);
    TrialResult Play(const Stroke& stroke, ScreenSize screen, int maxFrames,
                     bool recordPath = false, PlayConditions conditions = {});
    // Plays pointer events as they are, on the replay's own screen; `firstStrokeFrame` says
    // when they start, for the frame count.
    TrialResult PlayReplay(const Replay& replay, int maxFrames, bool recordPath = false,
                           PlayConditions conditions = {});

    // The pointer events that draw `stroke` on `mapping`'s screen, from `firstFrame`.
    static Replay StrokeReplay(const Stroke& stroke, const CameraMapping& mapping,
                               int firstFrame = kFirstStrokeFrame);

  private:
    std::filesystem::path assetsDir_, workDir_;
    int level_;
    std::vector<std::pair<ScreenSize, CameraMapping>> mappings_;
};

// The stroke a stored solution (assets/replays/levelNN.txt) names in its comment; empty when
// it names none.
Stroke ReadStoredStroke(const std::filesystem::path& replay);

// The same pointer events mirrored left to right on their screen.
Replay MirroredReplay(Replay replay);

}  // namespace brasvel::solver
