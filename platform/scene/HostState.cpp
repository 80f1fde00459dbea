#include "platform/scene/HostState.h"

#include <algorithm>
#include <stdexcept>

#include "platform/io/PreferencesStore.h"

namespace brasvel {

void HostState::AdvanceClock(float unscaledDelta) {
    const float dt = std::clamp(unscaledDelta, 0.0f, FrameClock::kMaxDelta);
    clock_.frame++;
    clock_.sceneFrame++;
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
    if (recording_) RecordFrameInput();
}

void HostState::StartRecordingInput() {
    recording_ = Replay{};
    recording_->screenWidth = screenWidth_;
    recording_->screenHeight = screenHeight_;
    recordingDown_ = false;
    recordingTooLong_ = false;
    RecordFrameInput();
}

void HostState::RecordFrameInput() {
    const int frame = int(clock_.sceneFrame);
    if (recordingTooLong_ || frame > kMaxTapeFrames) {
        // Kept no further than the bound: a tape that long is dropped whole, never cut short,
        // as a cut one would play a different end.
        recordingTooLong_ = true;
        recording_->events.clear();
        recording_->frameTimes.clear();
        return;
    }
    if (frameInputFor_ != clock_.frame) frameInput_.clear();
    for (ReplayEvent e : frameInput_) {
        e.frame = frame;
        if (!e.backKey) {
            // A press that began before the recording is not in it: its hold and release are
            // left out too, as the tape starts with the pointer up.
            const PointerPhase phase = e.sample.phase;
            if (phase != PointerPhase::Down && !recordingDown_) continue;
            recordingDown_ = phase != PointerPhase::Up;
        }
        recording_->events.push_back(e);
    }
    if (clock_.unscaledDeltaTime != kReplayFrameTime)
        recording_->frameTimes.push_back({frame, clock_.unscaledDeltaTime});
}

std::optional<Replay> HostState::TakeRecordedInput() {
    std::optional<Replay> tape = std::exchange(recording_, std::nullopt);
    if (!tape || recordingTooLong_) return std::nullopt;
    const int last = int(clock_.sceneFrame);
    if (tape->frameTimes.empty() || tape->frameTimes.back().frame != last)
        tape->frameTimes.push_back({last, clock_.unscaledDeltaTime});
    return tape;
}

void HostState::SceneStarted() {
    clock_.sceneFrame = 0;
    recording_.reset();
    skipTape_ = false;
    const bool wasWatching = tape_.has_value();
    tape_ = std::exchange(pendingTape_, std::nullopt);
    if (tape_ && tape_->screenWidth > 0 && tape_->screenHeight > 0) {
        if (!screenBeforeTape_) screenBeforeTape_ = {screenWidth_, screenHeight_};
        SetScreenSize(tape_->screenWidth, tape_->screenHeight);
    } else if (screenBeforeTape_) {
        SetScreenSize(screenBeforeTape_->first, screenBeforeTape_->second);
        screenBeforeTape_.reset();
    }
    if (!prefs_) return;
    if (wasWatching && !tape_) prefs_->EndScratch();
    if (tape_) prefs_->BeginScratch();
}

void HostState::SetPointer(const PointerFrame& p) {
    pointer_ = p;
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        pointer_.position.x = std::clamp(p.position.x, 0.0f, float(screenWidth_));
        pointer_.position.y = std::clamp(p.position.y, 0.0f, float(screenHeight_));
    }
}

PreferencesStore& HostState::Prefs() const {
    if (!prefs_) throw std::logic_error("no preferences store");
    return *prefs_;
}

}  // namespace brasvel
