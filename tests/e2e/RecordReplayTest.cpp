// A session played by hand in a window, recorded with --record, plays back headless to the
// same game: the window here is the real windowed host over SDL's offscreen driver, the hand a
// fast storm of taps and strokes pushed as SDL mouse events (releases and new presses in the
// same frame among them) and back-key presses pushed as SDL events, and the game is compared
// frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

constexpr int kW = 1280, kH = 720, kFrames = 420;

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// What the game did in one frame.
struct FrameState {
    Vec3 character;  // NaN: no character (it died, or the level reloads)
    size_t lines;
    float timeScale;  // 0 while paused
    bool operator==(const FrameState& o) const {
        return std::memcmp(&character, &o.character, sizeof character) == 0 && lines == o.lines &&
               timeScale == o.timeScale;
    }
};

FrameState StateOf(World& world) {
    EntityRef c = world.FindWithTag("LightCharacter");
    return {c ? c->Position() : Vec3{NAN, NAN, NAN}, world.FindAllWithTag("Line").size(),
            world.Time().timeScale};
}

// The hand: frame by frame, the events of a player tapping and scribbling fast under the ball.
std::vector<std::vector<SDL_Event>> TapStorm() {
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return lo + int(random() % uint32_t(hi - lo + 1)); };
    std::vector<std::vector<SDL_Event>> frames(kFrames + 1);
    bool down = false;
    for (int f = 20; f <= 200; ++f) {
        std::vector<SDL_Event>& events = frames[size_t(f)];
        const int x = pick(100, 1200), y = pick(250, 700);
        switch (pick(0, 3)) {
            case 0:  // lets go and presses again in the same frame
                if (down) events.push_back(Mouse(SDL_MOUSEBUTTONUP, x, y));
                events.push_back(Mouse(SDL_MOUSEMOTION, x + 7, y - 3));
                events.push_back(Mouse(SDL_MOUSEBUTTONDOWN, x + 7, y - 3));
                down = true;
                break;
            case 1:  // a whole tap inside one frame
                if (down) events.push_back(Mouse(SDL_MOUSEBUTTONUP, x, y));
                events.push_back(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
                events.push_back(Mouse(SDL_MOUSEBUTTONUP, x + 2, y + 1));
                down = false;
                break;
            default:  // drags on, or rests
                events.push_back(Mouse(SDL_MOUSEMOTION, x, y));
                break;
        }
    }
    if (down) frames[201].push_back(Mouse(SDL_MOUSEBUTTONUP, 600, 600));
    // The back key pauses the level and, pressed again, goes on.
    for (int f : {60, 75, 140, 141, 143}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        frames[size_t(f)].push_back(key);
    }
    return frames;
}

TEST(RecordReplayTest, AFastTapStormRecordedInAWindowPlaysBackToTheSameGame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir window, headless;
    const std::string recording = (window.Path() / "hand.txt").string();
    std::vector<FrameState> played;
    {
        HostOptions options;
        options.headless = false;
        options.width = kW;
        options.height = kH;
        options.scene = "1";
        options.dataDir = window.Path().string();
        options.logFile = (window.Path() / "log.txt").string();
        options.assetsDir = BRASVEL_SOURCE_ASSETS;
        options.recordFile = recording;
        Host host(options);
        host.Log().SetEchoToStderr(false);
        ASSERT_TRUE(host.Init(RegisterGameTypes, InstallGameServices));
        ASSERT_NE(host.GetRenderer(), nullptr) << "a window, not a headless run";
        const auto storm = TapStorm();
        for (int f = 1; f <= kFrames; ++f) {
            for (SDL_Event e : storm[size_t(f)]) SDL_PushEvent(&e);
            host.Frame(Host::kHeadlessFrameTime);
            played.push_back(StateOf(host.GetWorld()));
        }
    }  // the recording is written as the host ends

    GameRun run(headless.Path(), "1", recording);
    ASSERT_TRUE(run.Started()) << "the recording does not play: "
                               << ::testing::PrintToString(run.LinesStartingWith("Replay "));
    for (int f = 1; f <= kFrames; ++f) {
        run.Frames(1);
        ASSERT_EQ(StateOf(run.GetWorld()), played[size_t(f) - 1]) << "frame " << f;
    }
    // The storm did play: strokes were drawn and the ball was let go.
    EXPECT_FALSE(run.LinesStartingWith("Total Line Length: ").empty());
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const FrameState& s) {
        return s.character.y < played.front().character.y - 1;
    })) << "the ball fell";
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const FrameState& s) {
        return s.timeScale == 0;
    })) << "the back key paused it";
}

}  // namespace
}  // namespace brasvel::test
