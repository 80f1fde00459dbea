#include "tools/solver/LevelTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "drawing/DrawLine.h"
#include "drawing/DrawStraightLine.h"
#include "level/LightCollision.h"
#include "level/StoredSolution.h"
#include "platform/host/Host.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "stage/BallGravity.h"
#include "stage/TurnOnLights.h"

namespace brasvel::solver {

std::filesystem::path SolutionFile(const std::filesystem::path& assets, int level) {
    return assets / StoredSolutionFile(level);
}

namespace {

// Frames after the release within which the character must have its body and be moving.
constexpr int kFramesToRelease = 10;

// A host on the level, on `screen`, with an optional replay file; null when it did not start.
std::unique_ptr<Host> StartHost(const std::filesystem::path& assets,
                                const std::filesystem::path& data, int level, ScreenSize screen,
                                const std::filesystem::path& replay, bool upgraded = false) {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    if (upgraded) {
        // What the upgrade shop stores after its last purchase of each power-up.
        std::ofstream prefs(data / "prefs.json");
        prefs << R"({"version": 1, "values": {"StarsXmlCreated": 1,)"
              << R"( "LevelPowerUpSpeedTimer": 6, "LevelPowerUpSlowMotionTimer": 6,)"
              << R"( "LevelPowerUpMagnetTimer": 6, "LevelPowerUpInvincibilityTimer": 6}})";
    }
    HostOptions options;
    options.headless = true;
    options.scene = std::to_string(level);
    options.dataDir = data.string();
    options.logFile = (data / "log.txt").string();
    options.assetsDir = assets.string();
    options.width = screen.width;
    options.height = screen.height;
    if (!replay.empty()) options.replayFile = replay.string();
    auto host = std::make_unique<Host>(options);
    host->Log().SetEchoToStderr(false);
    host->Log().StartCapture();
    if (!host->Init(RegisterGameTypes)) return nullptr;
    InstallGameServices(*host);
    return host;
}

// Reads the log lines written since the last call for the level's outcome.
void ReadOutcome(const Logger& log, size_t& seen, TrialResult& result) {
    const auto& lines = log.Captured();
    for (; seen < lines.size(); ++seen) {
        if (lines[seen] == "Level Won!") result.won = true;
        if (lines[seen] == "Lose Level!") result.lost = true;
    }
}

// What a level asks the player to meet on the way: its power-up pickups (each removed when
// taken) and its lamps.
constexpr std::string_view kPickupTags[] = {"SpeedPower", "SlowPower", "MagnetPower",
                                            "InvincibilityPower"};

int PickupsLeft(const World& world) {
    size_t left = 0;
    for (std::string_view tag : kPickupTags) left += world.FindAllWithTag(tag).size();
    return static_cast<int>(left);
}

// The ink the level's line has taken so far, by its own count (its ink bar).
float InkSpent(World& world) {
    if (auto* draw = world.FindComponent<DrawLine>())
        return draw->MaxInk - std::max(draw->CurrentInk(), 0.0f);
    if (auto* straight = world.FindComponent<DrawStraightLine>())
        return straight->MaxInk - std::max(straight->CurrentInk(), 0.0f);
    return 0;
}

struct Lamps {
    int count = 0, lit = 0;
};

Lamps CountLamps(const World& world) {
    Lamps lamps;
    for (const TurnOnLights* lamp : world.All<TurnOnLights>()) {
        ++lamps.count;
        lamps.lit += lamp->Lit() ? 1 : 0;
    }
    return lamps;
}

// The main camera's scale and the world point at the middle of `mapping.screen`.
bool ReadCamera(World& world, CameraMapping& mapping) {
    Camera* camera = Camera::Main(world);
    if (!camera) return false;
    const Vec2 origin = camera->WorldToScreen({0, 0});
    mapping.pixelsPerUnit = camera->WorldToScreen({1, 0}).x - origin.x;
    mapping.center = camera->ScreenToWorld({static_cast<float>(mapping.screen.width) / 2,
                                            static_cast<float>(mapping.screen.height) / 2});
    return true;
}

}  // namespace

Vec2 CameraMapping::ToScreen(Vec2 world) const {
    return {screen.width / 2.0f + (world.x - center.x) * pixelsPerUnit,
            screen.height / 2.0f - (world.y - center.y) * pixelsPerUnit};
}

LevelTrial::LevelTrial(std::filesystem::path assetsDir, std::filesystem::path workDir, int level)
    : assetsDir_(std::move(assetsDir)), workDir_(std::move(workDir)), level_(level) {}

CameraMapping LevelTrial::Mapping(ScreenSize screen) {
    for (auto& [size, mapping] : mappings_)
        if (size.width == screen.width && size.height == screen.height) return mapping;
    CameraMapping mapping;
    mapping.screen = screen;
    if (auto host = StartHost(assetsDir_, workDir_ / "data", level_, screen, {})) {
        for (int i = 0; i < kFirstStrokeFrame; ++i) host->Frame(Host::kHeadlessFrameTime);
        ReadCamera(host->GetWorld(), mapping);
    }
    mappings_.push_back({screen, mapping});
    return mapping;
}

LevelLayout LevelTrial::Layout() {
    LevelLayout layout;
    auto host = StartHost(assetsDir_, workDir_ / "data", level_, {}, {});
    if (!host) {
        layout.error = "the level does not start";
        return layout;
    }
    host->Frame(Host::kHeadlessFrameTime);
    WorldEngine& world = host->GetWorld();
    EntityRef character = world.FindWithTag("LightCharacter");
    if (!character) {
        layout.error = "no character";
        return layout;
    }
    layout.character = character->Position().XY();
    if (const auto* gravity = world.FindComponent<BallGravity>()) {
        const UiToggle* toggle = gravity->gravityCheck.Get();
        layout.fallsUp = toggle && !toggle->IsOn;
    }
    if (EntityRef finish = world.FindWithTag("FinishLine")) {
        layout.hasFinish = true;
        layout.finish = finish->Position().XY();
    }
    // Nothing drawn, the camera must stand still until the latest a stroke is tried (from the
    // second frame: a camera fitter has had its first).
    CameraMapping first, later;
    host->Frame(Host::kHeadlessFrameTime);
    ReadCamera(world, first);
    for (int frame = 3; frame <= kFirstStrokeFrame + kLatestStrokeDelay; ++frame) {
        host->Frame(Host::kHeadlessFrameTime);
        ReadCamera(world, later);
        if (Distance(first.center, later.center) > 1e-3f ||
            std::abs(first.pixelsPerUnit - later.pixelsPerUnit) > 1e-3f) {
            layout.cameraMovesBeforeTheStroke = true;
            break;
        }
    }
    if (auto* draw = world.FindComponent<DrawLine>())
        layout.maxInk = draw->MaxInk;
    else if (auto* straight = world.FindComponent<DrawStraightLine>())
        layout.maxInk = straight->MaxInk;
    const CameraMapping m = Mapping({});
    const Vec2 half{640.0f / m.pixelsPerUnit, 360.0f / m.pixelsPerUnit};
    layout.viewMin = m.center - half;
    layout.viewMax = m.center + half;
    layout.ok = true;
    return layout;
}

Replay LevelTrial::StrokeReplay(const Stroke& stroke, const CameraMapping& mapping,
                                int firstFrame) {
    Replay replay;
    replay.screenWidth = mapping.screen.width;
    replay.screenHeight = mapping.screen.height;
    if (stroke.empty()) return replay;
    const float step = kStepReferencePixels * mapping.ReferenceScale();
    std::vector<Vec2> path{mapping.ToScreen(stroke.front())};
    for (size_t i = 1; i < stroke.size(); ++i) {
        const Vec2 a = mapping.ToScreen(stroke[i - 1]), b = mapping.ToScreen(stroke[i]);
        const int steps = std::max(1, static_cast<int>(std::ceil(Distance(a, b) / step)));
        for (int s = 1; s <= steps; ++s) path.push_back(a + (b - a) * (float(s) / float(steps)));
    }
    int frame = firstFrame;
    replay.events.push_back({frame, {PointerPhase::Down, path.front()}});
    for (size_t i = 1; i < path.size(); ++i)
        replay.events.push_back({++frame, {PointerPhase::Held, path[i]}});
    replay.events.push_back({frame + 1, {PointerPhase::Up, path.back()}});
    return replay;
}

TrialResult LevelTrial::Play(const Stroke& stroke, ScreenSize screen, int maxFrames,
                             bool recordPath, PlayConditions conditions) {
    TrialResult result =
        PlayReplay(StrokeReplay(stroke, Mapping(screen), conditions.firstStrokeFrame), maxFrames,
                   recordPath, conditions);
    for (size_t i = 1; i < stroke.size(); ++i)
        result.inkUsed +=
            Distance(stroke[i - 1], stroke[i]) * CameraMapping::kReferencePixelsPerUnit;
    return result;
}

TrialResult LevelTrial::PlayReplay(const Replay& replay, int maxFrames, bool recordPath,
                                   PlayConditions conditions) {
    TrialResult result;
    const ScreenSize screen{replay.screenWidth, replay.screenHeight};
    const CameraMapping mapping = Mapping(screen);
    const std::filesystem::path replayFile = workDir_ / "replay.txt";
    {
        std::ofstream out(replayFile, std::ios::trunc);
        out << FormatReplay(replay);
    }
    auto host = StartHost(assetsDir_, workDir_ / "data", level_, screen, replayFile,
                          conditions.upgradedPowerUps);
    if (!host) return result;
    WorldEngine& world = host->GetWorld();
    Logger& log = host->Log();
    size_t seen = 0;
    // Looked at every frame: a finish may move.
    EntityRef finish = world.FindWithTag("FinishLine");
    const int released = replay.LastFrame();
    // A lit lamp goes a few seconds later: count them before the first frame, lit ones as seen.
    const int lamps = CountLamps(world).count;
    int lampsLit = 0;
    result.coins = static_cast<int>(world.FindAllWithTag("Coin").size());
    const float bottom = mapping.center.y - 3.0f * 360.0f / mapping.pixelsPerUnit;
    for (int frame = 1; frame <= released + maxFrames; ++frame) {
        host->Frame(Host::kHeadlessFrameTime);
        ReadOutcome(log, seen, result);
        lampsLit = std::max(lampsLit, CountLamps(world).lit);
        result.frames = std::max(0, frame - conditions.firstStrokeFrame);
        if (frame == released + 1) result.inkSpent = InkSpent(world);
        if (result.won || result.lost) break;
        EntityRef character = world.FindWithTag("LightCharacter");
        if (!character) break;
        const Vec2 at = character->Position().XY();
        if (recordPath && frame > released) result.path.push_back(at);
        if (finish)
            result.closestToFinish =
                std::min(result.closestToFinish, Distance(at, finish->Position().XY()));
        if (frame > released + kFramesToRelease && !character->Get<Rigidbody2D>()) break;
        if (at.y < bottom) break;  // fell out of the level
    }
    result.inkSpent = std::max(result.inkSpent, InkSpent(world));
    // The level manager counts the stars of a won level; a lost run keeps what it picked up.
    result.stars = std::clamp(LightCollision::Flags(world).NrOfStarsCollected, 0, 3);
    result.unmet = PickupsLeft(world) + (lamps - lampsLit);
    result.coinsTaken = result.coins - static_cast<int>(world.FindAllWithTag("Coin").size());
    return result;
}

// The stroke a stored solution names in its comment ("Stroke in world units: (x, y) ...").
Stroke ReadStoredStroke(const std::filesystem::path& replay) {
    std::ifstream in(replay);
    std::string line;
    Stroke stroke;
    while (std::getline(in, line)) {
        const size_t at = line.find("Stroke in world units:");
        if (at == std::string::npos) continue;
        std::istringstream points(line.substr(at + 22));
        char open, comma, close;
        Vec2 p;
        while (points >> open >> p.x >> comma >> p.y >> close) stroke.push_back(p);
    }
    return stroke;
}

Replay MirroredReplay(Replay replay) {
    for (ReplayEvent& event : replay.events)
        event.sample.position.x = static_cast<float>(replay.screenWidth) - event.sample.position.x;
    return replay;
}

}  // namespace brasvel::solver
