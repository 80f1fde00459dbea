// Writes what the pointer and the back key did, frame by frame, in the replay format
// (platform/io/Replay.h), so a session played by hand can be played again.
#pragma once

#include <filesystem>
#include <string>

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

    const Replay& Recorded() const { return replay_; }
    std::string Text() const { return FormatReplay(replay_); }
    bool Save(const std::filesystem::path& path) const;

  private:
    Replay replay_;
};

}  // namespace brasvel
