// Writes what the pointer and the back key did, frame by frame, in the replay format
// (platform/io/Replay.h), so a session played by hand can be played again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/PointerState.h"
#include "platform/io/Replay.h"

namespace brasvel {

class ReplayRecorder {
  public:
    ReplayRecorder(int screenWidth, int screenHeight);

    void Record(int frame, const PointerSample& sample);
    void RecordBackKey(int frame);
    // What the pointer did in one frame: each press and release in order, and the position
    // while held, so that playing the lines back leaves the pointer as the frame left it.
    void RecordFrame(int frame, const PointerState& pointer);
    // How long the frame lasted; written only where it differs from the replay's fixed time.
    void RecordFrameTime(int frame, float seconds);
    // The lines RecordFrame and RecordBackKey write for one frame.
    static std::vector<ReplayEvent> FrameEvents(int frame, const PointerState& pointer,
                                                bool backPressed);

    const Replay& Recorded() const { return replay_; }
    std::string Text() const { return FormatReplay(replay_); }
    bool Save(const std::filesystem::path& path) const;

  private:
    Replay replay_;
};

}  // namespace brasvel
