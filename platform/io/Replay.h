// Scripted pointer input as plain text, so a session can be played again frame by frame:
//   # comment (also after a line's content)
//   screen 1280 720
//   12 down 640 360
//   13 held 652.5 361
//   20 up 700 380
//   25 back
//   26 time 0.0213
// The header gives the screen size the positions were taken on; each line after it is one
// pointer event: the frame number (never decreasing), the phase and the position in pixels; or
// a press of the back key (the phone's back, Escape on a desktop) in that frame; or how long
// that frame lasted, in seconds. A frame without a time line lasts kReplayFrameTime, so a
// session played by hand at uneven frame times plays back exactly, and a scripted one (every
// frame the same) needs none.
// The parser names the line of the first problem instead of failing on it; the host's
// ReplayRecorder writes the same format.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PointerSample.h"

namespace brasvel {

struct ReplayEvent {
    int frame = 0;
    PointerSample sample;  // unused for the back key
    bool backKey = false;
    constexpr bool operator==(const ReplayEvent&) const = default;
};

// The frame time a replay plays at wherever it names none: the headless host's.
constexpr float kReplayFrameTime = 1.0f / 60.0f;
// Longest frame a time line may give; the World clips a frame to far less anyway.
constexpr float kMaxReplayFrameSeconds = 10.0f;

struct ReplayFrameTime {
    int frame = 0;
    float seconds = kReplayFrameTime;
    constexpr bool operator==(const ReplayFrameTime&) const = default;
};

struct Replay {
    int screenWidth = 0, screenHeight = 0;
    std::vector<ReplayEvent> events;          // in frame order
    std::vector<ReplayFrameTime> frameTimes;  // in frame order, one at most a frame
    // The events of one frame, in file order.
    std::span<const ReplayEvent> EventsAt(int frame) const;
    // How long the frame lasts when played: its time line, or kReplayFrameTime.
    float FrameTimeAt(int frame) const;
    // The last frame with an event or a time line; -1 for none.
    int LastFrame() const;
};

struct ReplayParseResult {
    bool ok = false;
    Replay replay;
    int errorLine = 0;  // 1-based; 0 for a problem of the whole text (no screen line)
    std::string error;
};

// About an hour of held frames at 60 a second; anything bigger is not a replay.
constexpr size_t kMaxReplayBytes = 16 * 1024 * 1024;

ReplayParseResult ParseReplay(std::string_view text);
ReplayParseResult LoadReplayFile(const std::filesystem::path& path);
std::string FormatReplay(const Replay& replay);

}  // namespace brasvel
