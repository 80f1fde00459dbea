// What the program around the World tells it about the run: the frame clock, the pointer and
// the back key of this frame, the screen and its safe edges, the data folder and the
// preferences. The host and the tests write it before each frame; the game reads it through
// the World's face, which also passes on the game's few requests (the time scale, quitting,
// claiming the data folder).
#pragma once

#include <filesystem>
#include <functional>
#include <utility>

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

  private:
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
};

}  // namespace brasvel
