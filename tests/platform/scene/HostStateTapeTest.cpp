// Input tapes on the host's state: what a recording keeps of each frame (numbered by the scene's
// frames, at its real frame times), where it starts and ends, the bound on its length, and a
// played tape's scene, whose preference changes are never kept.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/HostState.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

ReplayEvent Press(PointerPhase phase, Vec2 at) {
    return {0, {phase, at}};
}

// One frame as the host runs it: its input, then the clock (the recording takes the frame then).
void RunFrame(HostState& host, std::vector<ReplayEvent> input, float dt) {
    host.SetFrameInput(std::move(input));
    host.AdvanceClock(dt);
}

TEST(HostStateTapeTest, ARecordingKeepsItsScenesFramesInputAndTimesFromTheFrameItStarts) {
    HostState host;
    host.SetScreenSize(1024, 768);
    host.SceneStarted();
    RunFrame(host, {Press(PointerPhase::Down, {1, 1})}, 0.02f);  // a press from before
    RunFrame(host, {Press(PointerPhase::Held, {2, 2})}, kReplayFrameTime);
    host.StartRecordingInput();  // in the scene's second frame: that frame's input is in it
    RunFrame(host, {Press(PointerPhase::Up, {3, 3}), Press(PointerPhase::Down, {4, 4})}, 0.031f);
    RunFrame(host, {{0, {}, true}}, 0.5f);  // clipped as the World plays it
    RunFrame(host, {Press(PointerPhase::Up, {5, 5})}, kReplayFrameTime);
    std::optional<Replay> tape = host.TakeRecordedInput();
    ASSERT_TRUE(tape);
    EXPECT_FALSE(host.RecordingInput());
    EXPECT_EQ(tape->screenWidth, 1024);
    EXPECT_EQ(tape->screenHeight, 768);
    // The press begun before the recording is not in it, nor its hold and release.
    EXPECT_EQ(tape->events, (std::vector<ReplayEvent>{{3, {PointerPhase::Down, {4, 4}}},
                                                      {4, {}, true},
                                                      {5, {PointerPhase::Up, {5, 5}}}}));
    // Frame 3 was 0.031 s, frame 4 clipped to the longest frame; the last frame is always
    // written so the tape knows its length.
    EXPECT_EQ(tape->frameTimes,
              (std::vector<ReplayFrameTime>{
                  {3, 0.031f}, {4, FrameClock::kMaxDelta}, {5, kReplayFrameTime}}));
    EXPECT_EQ(tape->LastFrame(), 5);
    EXPECT_FALSE(host.TakeRecordedInput()) << "handed over once";

    // A frame run without the host's input (a test driving the World) recorded nothing, not
    // the last frame's input again.
    RunFrame(host, {Press(PointerPhase::Down, {6, 6})}, kReplayFrameTime);
    host.StartRecordingInput();
    host.AdvanceClock(kReplayFrameTime);
    EXPECT_EQ(host.TakeRecordedInput()->events,
              (std::vector<ReplayEvent>{{6, {PointerPhase::Down, {6, 6}}}}));
}

TEST(HostStateTapeTest, ASceneLoadEndsARecordingAndTooLongARecordingIsDroppedWhole) {
    HostState host;
    host.SceneStarted();
    RunFrame(host, {}, kReplayFrameTime);
    host.StartRecordingInput();
    RunFrame(host, {Press(PointerPhase::Down, {1, 1})}, kReplayFrameTime);
    host.SceneStarted();
    EXPECT_EQ(host.Time().sceneFrame, 0u);
    EXPECT_FALSE(host.RecordingInput());
    EXPECT_FALSE(host.TakeRecordedInput());

    host.StartRecordingInput();
    for (int i = 0; i < HostState::kMaxTapeFrames; ++i) RunFrame(host, {}, kReplayFrameTime);
    ASSERT_EQ(int(host.Time().sceneFrame), HostState::kMaxTapeFrames);
    EXPECT_TRUE(host.RecordingInput());
    RunFrame(host, {Press(PointerPhase::Down, {1, 1})}, kReplayFrameTime);
    EXPECT_FALSE(host.TakeRecordedInput()) << "one frame past the bound";
}

TEST(HostStateTapeTest, APlayedTapesSceneRunsOnItAndKeepsNoPreferenceItSets) {
    Logger log;
    log.SetEchoToStderr(false);
    TempDir dir;
    PreferencesStore prefs(log);
    prefs.Open(dir.Path());
    HostState host;
    host.SetPrefs(&prefs);
    prefs.SetInt("Coins", 4);

    Replay tape;
    tape.screenWidth = 1280;
    tape.screenHeight = 720;
    tape.frameTimes = {{1, 0.03f}, {2, 0.01f}};
    host.PlayInputInNextScene(tape);
    EXPECT_FALSE(host.WatchingTape()) << "only from the next scene";
    host.SceneStarted();
    EXPECT_TRUE(host.WatchingTape());
    ASSERT_NE(host.Tape(), nullptr);
    EXPECT_TRUE(host.TapeRunning());
    EXPECT_TRUE(prefs.InScratch());
    prefs.SetInt("Coins", 40);
    RunFrame(host, {}, 0.03f);
    EXPECT_TRUE(host.TapeRunning());
    host.SkipTape();
    EXPECT_TRUE(host.TakeSkipRequest());
    EXPECT_FALSE(host.TakeSkipRequest());
    RunFrame(host, {}, 0.01f);
    EXPECT_FALSE(host.TapeRunning()) << "past its last frame";
    EXPECT_TRUE(host.WatchingTape()) << "the scene is still the watched one";

    host.SceneStarted();
    EXPECT_FALSE(host.WatchingTape());
    EXPECT_FALSE(prefs.InScratch());
    EXPECT_EQ(prefs.GetInt("Coins", 0), 4);
    host.SkipTape();
    EXPECT_FALSE(host.TakeSkipRequest()) << "nothing to skip without a tape";
}

}  // namespace
}  // namespace brasvel::test
