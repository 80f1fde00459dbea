// The replay text format: parsing with line-numbered errors, and recording the same format.
#include <SDL.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <random>
#include <vector>

#include "platform/host/ReplayRecorder.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

TEST(ReplayTest, ParsesEventsCommentsAndBlankLines) {
    const char* text =
        "# a tap and a stroke\r\n"
        "screen 1280 720\r\n"
        "\n"
        "3 down 10 20   # press\n"
        "3 up 10 20\n"
        "  7 down 100.5 -2\n"
        "8 held 1e2 3.25\n"
        "8 up 101 4";  // no final newline
    ReplayParseResult r = ParseReplay(text);
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
    EXPECT_EQ(r.replay.screenWidth, 1280);
    EXPECT_EQ(r.replay.screenHeight, 720);
    ASSERT_EQ(r.replay.events.size(), 5u);
    EXPECT_EQ(r.replay.events[2], (ReplayEvent{7, {PointerPhase::Down, {100.5f, -2}}}));
    EXPECT_EQ(r.replay.events[3], (ReplayEvent{8, {PointerPhase::Held, {100, 3.25f}}}));
    ASSERT_EQ(r.replay.EventsAt(3).size(), 2u);
    EXPECT_EQ(r.replay.EventsAt(3)[1].sample.phase, PointerPhase::Up);
    EXPECT_TRUE(r.replay.EventsAt(5).empty());
    EXPECT_EQ(r.replay.LastFrame(), 8);
}

TEST(ReplayTest, MalformedLinesAreReportedByLineNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 0},
        {"# only a comment\n", 0},
        {"1 down 0 0\n", 1},  // events before the screen line
        {"screen 800\n", 1},
        {"screen 0 600\n", 1},
        {"screen -800 600\n", 1},
        {"screen 800 600 2\n", 1},
        {"screen 800.5 600\n", 1},
        {"screen 800 600\nscreen 800 600\n", 2},
        {"screen 800 600\n0 down 1\n", 2},      // missing y
        {"screen 800 600\n0 down 1 2 3\n", 2},  // extra word
        {"screen 800 600\n0 press 1 2\n", 2},
        {"screen 800 600\nx down 1 2\n", 2},
        {"screen 800 600\n-1 down 1 2\n", 2},
        {"screen 800 600\n1.5 down 1 2\n", 2},
        {"screen 800 600\n0 down nan 2\n", 2},
        {"screen 800 600\n0 down 1 inf\n", 2},
        {"screen 800 600\n0 down 1 2x\n", 2},
        {"screen 800 600\n\n# c\n5 down 1 2\n4 up 1 2\n", 5},  // frame goes back
        {"screen 800 600\n0 held 1 2\n", 2},                   // held before any press
        {"screen 800 600\n0 up 1 2\n", 2},
        {"screen 800 600\n0 down 1 2\n1 down 1 2\n", 3},
        {"screen 800 600\n0 down 1 2\n1 up 1 2\n2 up 1 2\n", 4},
        {"screen 800 600\n99999999999 down 1 2\n", 2},  // frame out of int range
        {"screen 800 600\n3 back 1\n", 2},
        {"screen 800 600\nback\n", 2},
        {"screen 800 600\n4 back\n3 down 1 2\n", 3},
        {"screen 800 600\n2 time\n", 2},
        {"screen 800 600\n2 time 0\n", 2},
        {"screen 800 600\n2 time -0.01\n", 2},
        {"screen 800 600\n2 time nan\n", 2},
        {"screen 800 600\n2 time 10.5\n", 2},  // longer than any frame
        {"screen 800 600\n2 time 0.02s\n", 2},
        {"screen 800 600\n2 time 0.02\n2 time 0.03\n", 3},
        {"screen 800 600\n5 time 0.02\n4 down 1 2\n", 3},  // a time line counts for order
        {"screen 800 600\n5 down 1 2\n4 time 0.02\n", 3},
    };
    for (const Case& c : cases) {
        ReplayParseResult r = ParseReplay(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text << " -> " << r.error;
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.replay.events.empty());
    }
}

TEST(ReplayTest, RecorderWritesWhatTheParserReadsBack) {
    PointerState pointer;
    ReplayRecorder recorder(1080, 1920);
    const PointerSample script[] = {
        {PointerPhase::Down, {10.25f, 20}},
        {PointerPhase::Held, {11.1f, 21.7f}},
        {PointerPhase::Held, {11.1f, 21.7f}},
        {PointerPhase::Up, {12, 1919.5f}},
    };
    int frame = 0;
    for (const PointerSample& sample : script) {
        pointer.BeginFrame();
        pointer.Apply(sample);
        recorder.RecordFrame(frame++, pointer);
    }
    pointer.BeginFrame();
    recorder.RecordFrame(frame++, pointer);  // idle frame: nothing
    pointer.BeginFrame();
    pointer.Apply({PointerPhase::Down, {1, 1}});
    pointer.Apply({PointerPhase::Up, {1, 1}});
    recorder.RecordFrame(frame++, pointer);  // a tap inside one frame: both lines
    recorder.RecordBackKey(frame);           // the back key, after the tap's frame

    TempDir dir;
    ASSERT_TRUE(recorder.Save(dir / "replay.txt"));
    ReplayParseResult r = LoadReplayFile(dir / "replay.txt");
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
    EXPECT_EQ(r.replay.screenWidth, 1080);
    EXPECT_EQ(r.replay.screenHeight, 1920);
    EXPECT_EQ(r.replay.events, recorder.Recorded().events);
    ASSERT_EQ(r.replay.events.size(), 7u);
    EXPECT_EQ(r.replay.events[1], (ReplayEvent{1, {PointerPhase::Held, {11.1f, 21.7f}}}));
    EXPECT_EQ(r.replay.EventsAt(5).size(), 2u);
    EXPECT_TRUE(r.replay.events.back().backKey);
    EXPECT_EQ(r.replay.LastFrame(), 6);
    EXPECT_FALSE(LoadReplayFile(dir / "missing.txt").ok);
}

// A session played at uneven frame times keeps each frame's time to the last bit, and a file
// without time lines plays every frame at the fixed time, as replays always did.
TEST(ReplayTest, FrameTimesRoundTripExactlyAndDefaultToTheFixedTime) {
    ReplayRecorder recorder(1280, 720);
    PointerState pointer;
    const float times[] = {0.016f, 1.0f / 61.0f, kReplayFrameTime, 0.1f, 0.0333333351f, 0.007f};
    int frame = 1;
    for (float t : times) {
        pointer.BeginFrame();
        if (frame == 2) pointer.Apply({PointerPhase::Down, {5, 6}});
        if (frame == 4) pointer.Apply({PointerPhase::Up, {7, 8}});
        recorder.RecordFrame(frame, pointer);
        recorder.RecordFrameTime(frame, t);
        ++frame;
    }
    const ReplayParseResult r = ParseReplay(recorder.Text());
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error << "\n" << recorder.Text();
    EXPECT_EQ(r.replay.frameTimes.size(), 5u) << "the fixed time is not written";
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(r.replay.FrameTimeAt(f), times[f - 1]) << f;
    EXPECT_EQ(r.replay.FrameTimeAt(0), kReplayFrameTime);
    EXPECT_EQ(r.replay.FrameTimeAt(99), kReplayFrameTime);
    EXPECT_EQ(r.replay.LastFrame(), 6) << "a last frame with only a time still counts";
    EXPECT_EQ(r.replay.events, recorder.Recorded().events);
    EXPECT_EQ(FormatReplay(r.replay), recorder.Text());

    const ReplayParseResult old = ParseReplay("screen 800 600\n3 down 1 2\n9 up 1 2\n");
    ASSERT_TRUE(old.ok);
    EXPECT_TRUE(old.replay.frameTimes.empty());
    EXPECT_EQ(old.replay.FrameTimeAt(3), kReplayFrameTime);
    EXPECT_EQ(old.replay.LastFrame(), 9);
}

// What one frame of the pointer shows the game: where it is counts only in a frame that
// presses, holds or releases (a mouse moved while up is nobody's business).
struct Seen {
    bool down, up, held, isDown;
    Vec2 at;
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const PointerState& p) {
    const bool active = p.IsHeld() || p.WentUp();
    return {p.WentDown(), p.WentUp(), p.IsHeld(), p.IsDown(), active ? p.Position() : Vec2{}};
}

// A storm of fast taps from the devices, several presses and releases a frame (a release and
// the next press often in the same one), with drags, a second finger, and focus lost mid-press:
// recorded, written, read back and played, every frame shows what it showed the first time.
TEST(ReplayTest, ARecordedTapStormPlaysBackFrameForFrame) {
    constexpr int kW = 1280, kH = 720, kFrames = 600;
    std::mt19937 random(24);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    PointerState live;
    ReplayRecorder recorder(kW, kH);
    std::vector<Seen> first;
    int releaseThenPress = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        live.BeginFrame();
        for (int n = pick(5); n > 0; --n) {
            SDL_Event e{};
            const int x = pick(kW), y = pick(kH);
            switch (pick(8)) {
                case 0:
                case 1:
                case 2:
                case 3:
                    e.type = pick(2) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = x;
                    e.button.y = y;
                    break;
                case 4:
                    e.type = SDL_MOUSEMOTION;
                    e.motion.x = x;
                    e.motion.y = y;
                    break;
                case 5:
                case 6:
                    e.type = pick(2) ? SDL_FINGERDOWN : SDL_FINGERUP;
                    e.tfinger.touchId = 1;
                    e.tfinger.fingerId = pick(2);
                    e.tfinger.x = float(x) / kW;
                    e.tfinger.y = float(y) / kH;
                    break;
                default:
                    e.type = SDL_WINDOWEVENT;
                    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                    break;
            }
            live.HandleEvent(e, kW, kH);
        }
        const auto changes = live.Changes();
        for (size_t i = 1; i < changes.size(); ++i)
            if (changes[i - 1].phase == PointerPhase::Up && changes[i].phase == PointerPhase::Down)
                ++releaseThenPress;
        first.push_back(SeenOf(live));
        recorder.RecordFrame(frame, live);
    }
    ASSERT_GT(releaseThenPress, 20) << "the storm has releases and presses in one frame";

    const ReplayParseResult r = ParseReplay(recorder.Text());
    ASSERT_TRUE(r.ok) << "line " << r.errorLine << ": " << r.error;
    PointerState played;
    for (int frame = 1; frame <= kFrames; ++frame) {
        played.BeginFrame();
        for (const ReplayEvent& e : r.replay.EventsAt(frame)) played.Apply(e.sample);
        ASSERT_EQ(SeenOf(played), first[size_t(frame) - 1]) << "frame " << frame;
    }
}

// Only a regular file of bounded size is read: a FIFO would hang the start and /dev/zero would
// grow without end.
TEST(ReplayTest, OnlyABoundedRegularFileIsRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ReplayParseResult fifo = LoadReplayFile(dir / "fifo");
    EXPECT_FALSE(fifo.ok);
    EXPECT_THAT(fifo.error, ::testing::HasSubstr("not a regular file"));
    ReplayParseResult zero = LoadReplayFile("/dev/zero");
    EXPECT_FALSE(zero.ok);
    EXPECT_THAT(zero.error, ::testing::HasSubstr("not a regular file"));
    EXPECT_FALSE(LoadReplayFile(dir.Path()).ok);  // a folder

    std::string big = "screen 10 10\n";
    while (big.size() <= kMaxReplayBytes) big += "# padding padding padding padding padding\n";
    dir.Write("big.txt", big);
    ReplayParseResult tooBig = LoadReplayFile(dir / "big.txt");
    EXPECT_FALSE(tooBig.ok);
    EXPECT_THAT(tooBig.error, ::testing::HasSubstr("larger than"));
}

}  // namespace
}  // namespace brasvel::test
