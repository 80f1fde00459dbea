// The host: owns the log, the preferences store, the type registry and the World, and runs
// the frame loop, windowed (real frame times) or headless (a fixed 1/60 s); a replay plays at
// the frame times it gives (the fixed one where it gives none), and so does a tape the game
// plays in a scene (HostState.h), whose rest a skip runs at once, undrawn. In a browser the page's
// animation frames drive the windowed loop. At the end of every frame it saves the preferences if a
// write happened in that frame. Whenever there is a picture (a window, or a headless run asked for
// a screenshot) every frame is drawn, so a headless screenshot shows what a window shows at that
// frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/HostOptions.h"
#include "platform/host/PointerState.h"
#include "platform/host/ReplayRecorder.h"
#include "platform/io/DataFolderLock.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/WorldEngine.h"

union SDL_Event;

namespace brasvel {

class PreferencesStore;
class Renderer;

class Host {
  public:
    using RegisterTypes = std::function<void(TypeRegistry&)>;
    static constexpr float kHeadlessFrameTime = kReplayFrameTime;
    // A headless replay run without --frames goes on this long after the replay's last event,
    // so what the last stroke set going plays out.
    static constexpr int kFramesAfterReplay = 600;

    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Sets up folders, log, store, types and the first scene. False (with a log line) when
    // the game cannot start: no assets, no scene list, or a first scene that does not load.
    // `installServices`, when given, runs once the engine's systems exist and before the first
    // scene loads, so the first scene's hooks already find the services it adds.
    using InstallServices = std::function<void(Host&)>;
    bool Init(const RegisterTypes& registerGameTypes, const InstallServices& installServices = {});
    // Runs until the window closes or the frame limit is reached; returns the exit code.
    int Run();
    // One frame of `dt` seconds (clipped by the World); false once the host wants to stop.
    bool Frame(float dt);

    WorldEngine& GetWorld() { return *world_; }
    Logger& Log() { return log_; }
    PreferencesStore& Prefs() { return *prefs_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // False when another running copy owns the data folder: this one saves nothing.
    bool DataFolderWritable() const { return dataLock_.Held(); }
    // Called before each write into the data folder: true when this copy may write there now.
    // A folder removed while the game runs is made again and locked anew; when another copy
    // locked it first, this one stops saving for the rest of the run.
    bool ClaimDataFolder();
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    const HostOptions& Options() const { return options_; }

    Renderer* GetRenderer() { return renderer_.get(); }

  private:
    std::filesystem::path FindAssets() const;
    std::filesystem::path FindDataDir() const;
    bool OpenReplayAndRecorder();
    // --watch: the shared replay, refused or not, in the World's context for the game.
    void OpenReplayToWatch();
    void OpenLog(bool owner);
    bool CreateWindowAndSystems();
    void GatherInput(int frame);
    // The device's pointer and back key to the viewer, and the tape's to the scene.
    void FeedTape(bool deviceBack);
    // One frame without its picture: input, the World's frame, the save.
    void Step(float dt);
    void HandleEvent(const SDL_Event& event);
    // Goes to the background (true) or comes back: sound, the behaviours' pause hooks and a
    // save of what they changed.
    void SetPaused(bool paused);
    static int WatchEvent(void* self, SDL_Event* event);  // an SDL event watch
    void RenderFrame();
    void EndFrame();
    void ReportStorageAndFlushLog();  // what the saves' copies to durable storage met
    bool WindowedStep();  // one turn of the windowed loop; false once the host wants to stop

    HostOptions options_;
    Logger log_;
    TypeRegistry types_;
    std::filesystem::path assetsDir_, dataDir_;
    DataFolderLock dataLock_;  // before the store: released only after its last save
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<WorldEngine> world_;
    std::unique_ptr<Renderer> renderer_;
    PointerState pointer_;
    PointerState tapePointer_;  // the pointer of a tape the game plays
    bool deviceBack_ = false;   // the back key went down this frame
    std::optional<Replay> replay_;
    std::unique_ptr<ReplayRecorder> recorder_;
    long frameCount_ = 0;
    uint64_t lastCounter_ = 0;  // performance counter at the last windowed step
    bool quit_ = false;
    bool failed_ = false;  // something the run was asked for failed: Run returns non-zero
    long lastFrame_ = -1;  // Run stops after this frame (a headless replay's end), -1: never
    bool paused_ = false;  // the window is hidden, minimised or lost focus
};

}  // namespace brasvel
