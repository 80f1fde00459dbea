// What the program around the World tells it about the run: the frame clock, the pointer and
// the back key of this frame, the screen and its safe edges, the data folder and the
// preferences. The host and the tests write it before each frame; the game reads it through
// the World's face, which also passes on the game's few requests (the time scale, quitting,
// claiming the data folder).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/io/Replay.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/PointerFrame.h"

namespace brasvel {

class PreferencesStore;

class HostState {
  public:
    // Pixels at each edge of the screen that controls keep clear of (notches, rounded corners).
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    // The frame clock. A negative scale is taken as 0 (stopped).
    const FrameClock& Time() const { return clock_; }
    void SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    // Starts the next frame: `unscaledDelta` clipped to FrameClock::kMaxDelta, then scaled.
    void AdvanceClock(float unscaledDelta);

    // The primary pointer of this frame. Positions are kept within the screen: a pointer off
    // the glass (a replay, a window edge) must not reach the game as a place no finger can be.
    const PointerFrame& Pointer() const { return pointer_; }
    void SetPointer(const PointerFrame& p);
    // The phone's back key (Escape on a desktop) went down this frame.
    bool BackPressed() const { return backPressed_; }
    void SetBackPressed(bool pressed) { backPressed_ = pressed; }
    // The game asks the host to end the program after this frame (the player chose to quit).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Screen (window drawable) size in pixels.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    const Insets& SafeInsets() const { return safeInsets_; }
    void SetSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    // Throws std::logic_error when the host set none.
    PreferencesStore& Prefs() const;
    bool HasPrefs() const { return prefs_ != nullptr; }
    void SetPrefs(PreferencesStore* prefs) { prefs_ = prefs; }

    // The application's persistent data folder (saved files); empty until the host sets it.
    const std::filesystem::path& DataDir() const { return dataDir_; }
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    // False while another running copy of the game owns the data folder: nothing may be written
    // there, only read.
    bool DataFolderWritable() const { return dataFolderWritable_; }
    void SetDataFolderWritable(bool writable) { dataFolderWritable_ = writable; }
    // Ask right before writing into the data folder: true when this copy may write there now.
    // The host makes the folder again if it was removed, as long as no other copy took it.
    bool ClaimDataFolder() { return claimDataFolder_ ? claimDataFolder_() : dataFolderWritable_; }
    void SetDataFolderClaim(std::function<bool()> claim) { claimDataFolder_ = std::move(claim); }

    // Input tapes: what the player does in a scene, recorded from the frame the game asks on, and
    // played back in the next scene loaded, frame for frame at the recorded frame times. Frames
    // are the scene's (FrameClock::sceneFrame); a tape belongs to one scene and ends with it.
    // Longest recording kept: ten minutes at 60 frames a second. A longer one is dropped whole.
    static constexpr int kMaxTapeFrames = 36000;
    // The host, before each frame: what its pointer and back key did (the frames are set here).
    void SetFrameInput(std::vector<ReplayEvent> events) {
        frameInput_ = std::move(events);
        frameInputFor_ = clock_.frame + 1;
    }
    // The game: records from this frame (its input included) until taken or the scene ends.
    void StartRecordingInput();
    bool RecordingInput() const { return recording_.has_value(); }
    // Stops the recording and hands it over, the last frame's time always written so the tape
    // says how long it lasted; none when nothing was recorded or it ran past kMaxTapeFrames.
    std::optional<Replay> TakeRecordedInput();
    // The game: the next scene loaded plays this tape. While it plays, the scene's pointer and
    // back key are the tape's and the device's go to the viewer (ViewerPointer); nothing set in
    // the preferences during that scene is kept (PreferencesStore::BeginScratch). The scene
    // runs on the tape's screen size from its load on (the host shows that picture scaled into
    // its window), so every position lands where it did and the scene ends as it did; the next
    // scene without a tape gets the screen back.
    void PlayInputInNextScene(Replay tape) { pendingTape_ = std::move(tape); }
    // The active scene plays a tape: from its first frame to its end, after the tape's last
    // frame too (what the tape set going plays out, and the viewer takes over).
    bool WatchingTape() const { return tape_.has_value(); }
    // The next frame's input and time come from the tape.
    bool TapeRunning() const { return tape_ && int(clock_.sceneFrame) + 1 <= tape_->LastFrame(); }
    const Replay* Tape() const { return tape_ ? &*tape_ : nullptr; }
    // The viewer asks to see the end: the host runs the rest of the tape at once, undrawn.
    void SkipTape() { skipTape_ = tape_.has_value(); }
    bool TakeSkipRequest() { return std::exchange(skipTape_, false); }
    // The device's pointer and back key while a tape plays the scene's.
    const PointerFrame& ViewerPointer() const { return viewerPointer_; }
    bool ViewerBackPressed() const { return viewerBack_; }
    void SetViewerInput(const PointerFrame& pointer, bool back) {
        viewerPointer_ = pointer;
        viewerBack_ = back;
    }
    // The scene director, when a scene has loaded: the scene's frames count from 0 again, a
    // recording ends, and a tape asked for starts (or the one played ends).
    void SceneStarted();

  private:
    void RecordFrameInput();

    FrameClock clock_;
    PointerFrame pointer_;
    bool backPressed_ = false;
    bool quitRequested_ = false;
    int screenWidth_ = 1280, screenHeight_ = 720;
    Insets safeInsets_;
    PreferencesStore* prefs_ = nullptr;
    std::filesystem::path dataDir_;
    bool dataFolderWritable_ = true;
    std::function<bool()> claimDataFolder_;

    std::vector<ReplayEvent> frameInput_;
    uint64_t frameInputFor_ = 0;  // the frame it came for: a frame run without it had none
    std::optional<Replay> recording_;
    bool recordingDown_ = false;     // the recording holds a press not yet released
    bool recordingTooLong_ = false;  // past kMaxTapeFrames: nothing is handed over
    std::optional<Replay> pendingTape_, tape_;
    std::optional<std::pair<int, int>> screenBeforeTape_;  // restored when the watching ends
    bool skipTape_ = false;
    PointerFrame viewerPointer_;
    bool viewerBack_ = false;
};

}  // namespace brasvel
