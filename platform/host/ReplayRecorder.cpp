#include "platform/host/ReplayRecorder.h"

#include "platform/io/AtomicFile.h"

namespace brasvel {

ReplayRecorder::ReplayRecorder(int screenWidth, int screenHeight) {
    replay_.screenWidth = screenWidth;
    replay_.screenHeight = screenHeight;
}

void ReplayRecorder::Record(int frame, const PointerSample& sample) {
    replay_.events.push_back({frame, sample});
}

void ReplayRecorder::RecordBackKey(int frame) {
    replay_.events.push_back({frame, {}, true});
}

void ReplayRecorder::RecordFrame(int frame, const PointerState& pointer) {
    for (const ReplayEvent& e : FrameEvents(frame, pointer, false)) replay_.events.push_back(e);
}

void ReplayRecorder::RecordFrameTime(int frame, float seconds) {
    if (seconds != kReplayFrameTime) replay_.frameTimes.push_back({frame, seconds});
}

std::vector<ReplayEvent> ReplayRecorder::FrameEvents(int frame, const PointerState& pointer,
                                                     bool backPressed) {
    // Every press and release in the order they came and where it happened, so a release
    // followed by a new press in the same frame plays back as that, not as a second press on a
    // pointer still down; a pointer still down ends with a held line wherever it moved.
    std::vector<ReplayEvent> events;
    const Vec2 p = pointer.PositionNow();
    const std::span<const PointerSample> changes = pointer.Changes();
    for (const PointerSample& change : changes) events.push_back({frame, change});
    if (pointer.IsDown() && (changes.empty() || changes.back().position != p))
        events.push_back({frame, {PointerPhase::Held, p}});
    if (backPressed) events.push_back({frame, {}, true});
    return events;
}

bool ReplayRecorder::Save(const std::filesystem::path& path) const {
    return WriteFileAtomically(path, Text());
}

}  // namespace brasvel
