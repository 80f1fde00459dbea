#include "platform/host/Host.h"

#include <SDL.h>

#include <charconv>

#include "platform/audio/AudioSystem.h"
#include "platform/environment/Environment.h"
#include "platform/host/EngineTypes.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/PreferencesStore.h"
#include "platform/io/SharedReplay.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/services/Sharing.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/Vibration.h"
#include "platform/ui/UiSystem.h"

namespace brasvel {

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
    if (!options_.headless) SDL_DelEventWatch(&Host::WatchEvent, this);
    // Whatever was written in the last frame is kept, and so is a recording.
    if (prefs_) prefs_->Flush();
    if (recorder_ && !recorder_->Save(options_.recordFile))
        log_.Warn("Cannot write the recording " + options_.recordFile);
    world_.reset();
    renderer_.reset();
    SDL_Quit();
}

std::filesystem::path Host::FindAssets() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options_.assetsDir.empty()) return options_.assetsDir;
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "assets";
        SDL_free(base);
        if (fs::is_directory(p / "scenes", ec)) return p;
    }
    return BRASVEL_SOURCE_ASSETS;
}

std::filesystem::path Host::FindDataDir() const {
    if (!options_.dataDir.empty()) return options_.dataDir;
    if (char* pref = SDL_GetPrefPath("brasvel", "brasvel")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "brasvel-data";
}

bool Host::Init(const RegisterTypes& registerGameTypes, const InstallServices& installServices) {
    assetsDir_ = FindAssets();
    dataDir_ = FindDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::string lockError;
    const bool owner = dataLock_.TryLock(dataDir_, lockError);
    log_.SetVerbose(options_.verbose);
    log_.FlushOnExitAndCrash();
    OpenLog(owner);
    if (owner) {
        // Only a writer killed mid-save leaves these, and no other copy writes here now.
        RemoveLeftoverTempFilesIn(dataDir_);
    } else {
        log_.Warn("Data folder " + dataDir_.string() + ": " + lockError +
                  "; this copy runs without saving");
    }

    prefs_ = std::make_unique<PreferencesStore>(log_);
    prefs_->Open(dataDir_, owner);

    RegisterEngineTypes(types_);
    if (registerGameTypes) registerGameTypes(types_);
    world_ = std::make_unique<WorldEngine>(log_, types_, assetsDir_);
    world_->Host().SetPrefs(prefs_.get());
    world_->Host().SetDataDir(dataDir_);
    world_->Host().SetDataFolderWritable(owner);
    world_->Host().SetDataFolderClaim([this] { return ClaimDataFolder(); });
    world_->Host().SetScreenSize(options_.width, options_.height);
    world_->Director().SetSceneFilesReady(environment::SceneFilesArrived);
    if (!world_->Director().EditScenes().Load(assetsDir_, log_)) return false;
    if (!OpenReplayAndRecorder()) return false;
    OpenReplayToWatch();
    if (!CreateWindowAndSystems()) return false;
    if (installServices) installServices(*this);

    int first = 0;
    if (!options_.scene.empty()) {
        int index = -1;
        auto [ptr, err] = std::from_chars(options_.scene.data(),
                                          options_.scene.data() + options_.scene.size(), index);
        if (err == std::errc() && ptr == options_.scene.data() + options_.scene.size()) {
            if (!world_->Scenes().NameAt(index)) {
                log_.Warn("Scene index not in the scene list: " + options_.scene);
                return false;
            }
            first = index;
        } else if (auto found = world_->Scenes().IndexOf(options_.scene)) {
            first = *found;
        } else {
            log_.Warn("Scene not in the scene list: " + options_.scene);
            return false;
        }
    }
    return world_->Director().LoadSceneNow(first);
}

void Host::OpenLog(bool owner) {
    const bool inDataDir = options_.logFile.empty();
    const std::filesystem::path logPath =
        inDataDir ? dataDir_ / "log.txt" : std::filesystem::path(options_.logFile);
    std::string why;
    if (log_.OpenFile(logPath, &why)) return;
    // The folder's own log is mended like any damaged file: a link, a folder or a FIFO in its
    // place is kept aside and a new file made, so one planted thing does not silence every run.
    std::error_code ec;
    if (inDataDir && owner &&
        std::filesystem::symlink_status(logPath, ec).type() !=
            std::filesystem::file_type::not_found) {
        std::string moveError;
        if (const auto aside = MoveAside(logPath, ".corrupt-", &moveError)) {
            std::string again;
            if (log_.OpenFile(logPath, &again)) {
                log_.Warn("Log file was " + why + ": kept aside as " + aside->filename().string());
                return;
            }
            why = again;
        }
    }
    log_.WriteError("Cannot open the log file " + logPath.string() + " (" + why +
                    "); the log goes to standard error only");
}

bool Host::ClaimDataFolder() {
    if (!dataLock_.Held()) return false;
    if (dataLock_.StillHeld(dataDir_)) return true;
    // The folder (or its lock file) went while the game ran. Until this copy locks a new lock
    // file there, a copy started now could take the folder: whoever locks first owns it.
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::string error;
    if (!dataLock_.TryLock(dataDir_, error)) {
        world_->Host().SetDataFolderWritable(false);
        prefs_->StopSaving("the data folder is owned by another copy now");
        log_.Warn("Data folder " + dataDir_.string() + " was removed, and then " + error +
                  "; this copy runs without saving");
        return false;
    }
    if (options_.logFile.empty()) OpenLog(true);
    log_.Warn("Data folder " + dataDir_.string() + " was removed while the game ran: made again");
    prefs_->SaveAllAgain();
    return true;
}

bool Host::OpenReplayAndRecorder() {
    if (!options_.replayFile.empty()) {
        ReplayParseResult r = LoadReplayFile(options_.replayFile);
        if (!r.ok) {
            log_.Warn("Replay " + options_.replayFile + " line " + std::to_string(r.errorLine) +
                      ": " + r.error);
            return false;
        }
        replay_ = std::move(r.replay);
        // Positions were taken on this screen: play them on the same one.
        options_.width = replay_->screenWidth;
        options_.height = replay_->screenHeight;
        world_->Host().SetScreenSize(options_.width, options_.height);
    }
    if (!options_.recordFile.empty())
        recorder_ = std::make_unique<ReplayRecorder>(options_.width, options_.height);
    return true;
}

// A shared replay long enough to open is short enough to play as a scene's tape.
static_assert(kMaxSharedReplayFrames <= HostState::kMaxTapeFrames);

void Host::OpenReplayToWatch() {
    if (options_.watchFile.empty()) return;
    ReplayToWatch watch{options_.watchFile, LoadSharedReplayFile(options_.watchFile)};
    SharedReplayResult& r = watch.opened;
    if (r.ok && !world_->Scenes().IndexOf(r.shared.scene))
        r = {false, {}, "made in a scene this game does not have (" + r.shared.scene + ")"};
    if (r.ok) {
        log_.Write("Replay to watch " + watch.file + ": " + r.shared.scene + ", " +
                   std::to_string(r.shared.replay.LastFrame() + 1) + " frames");
    } else {
        log_.Warn("Replay to watch " + watch.file + " refused: " + r.error);
    }
    world_->Context().Emplace<ReplayToWatch>(std::move(watch));
}

bool Host::CreateWindowAndSystems() {
    const bool wantPicture = !options_.headless || !options_.screenshotFile.empty();
    if (wantPicture) {
        RendererConfig config;
        config.width = options_.width;
        config.height = options_.height;
        config.headless = options_.headless;
        config.fullscreen = options_.fullscreen;
        config.assetRoot = assetsDir_;
        config.log = &log_;
        std::string error;
        renderer_ = Renderer::Create(config, &error);
        if (!renderer_) {
            log_.Warn("No picture: " + error);
            if (!options_.headless) return false;
        } else if (!options_.headless) {
            world_->Host().SetScreenSize(renderer_->PixelWidth(), renderer_->PixelHeight());
        }
    }
    // Headless runs record what would have played instead of opening a sound device.
    AudioConfig audio;
    audio.assetRoot = assetsDir_;
    audio.silent = options_.headless;
    audio.log = &log_;
    world_->AddSystem(AudioSystem::Create(audio));
    world_->AddSystem(std::make_unique<UiSystem>());
    world_->AddSystem(std::make_unique<PhysicsSystem>(*world_));
    // Headless runs note the addresses they would open, the buzzes they would make and the texts
    // they would copy; only a player's session opens, buzzes and copies them.
    if (options_.headless) {
        world_->Context().Emplace<UrlOpener>(std::make_unique<RecordingUrlOpener>());
        world_->Context().Emplace<Vibration>(std::make_unique<RecordingVibration>());
        world_->Context().Emplace<Sharing>(std::make_unique<RecordingSharing>());
    } else {
        world_->Context().Emplace<UrlOpener>(std::make_unique<SdlUrlOpener>());
        world_->Context().Emplace<Vibration>(std::make_unique<DeviceVibration>());
        world_->Context().Emplace<Sharing>(std::make_unique<SystemSharing>());
    }
    // Without a picture nothing is drawn, so trails and particles are not moved either.
    if (renderer_) world_->AddSystem(std::make_unique<RenderSystem>());
    // Only a window is hidden or minimised. SDL keeps its watchers unlocked until its events
    // start, so headless hosts (the solver runs several at once) stay out of that list.
    if (!options_.headless) SDL_AddEventWatch(&Host::WatchEvent, this);
    return true;
}

int Host::WatchEvent(void* self, SDL_Event* e) {
    // Going to the background is acted on as SDL learns of it, not at the next frame: a hidden
    // browser page gets no frames at all, and a phone may end a background app without another.
    const bool away =
        e->type == SDL_APP_WILLENTERBACKGROUND ||
        (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_HIDDEN ||
                                        e->window.event == SDL_WINDOWEVENT_MINIMIZED));
    if (away) static_cast<Host*>(self)->SetPaused(true);
    return 1;
}

void Host::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                deviceBack_ = true;
            else if (e.key.keysym.sym == SDLK_F11 && renderer_)
                renderer_->ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        default:
            break;
    }
    int w = world_->ScreenWidth(), h = world_->ScreenHeight();
    if (renderer_ && renderer_->Window()) SDL_GetWindowSize(renderer_->Window(), &w, &h);
    // Mouse positions come in window points; scale them to the drawable's pixels. A fixed
    // picture size (a watched tape) has SDL map them into the picture already.
    SDL_Event scaled = e;
    if (renderer_ && !renderer_->HasPictureSize() && w > 0 && h > 0 &&
        (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
         e.type == SDL_MOUSEMOTION)) {
        const float sx = float(world_->ScreenWidth()) / float(w);
        const float sy = float(world_->ScreenHeight()) / float(h);
        if (e.type == SDL_MOUSEMOTION) {
            scaled.motion.x = int(float(e.motion.x) * sx);
            scaled.motion.y = int(float(e.motion.y) * sy);
        } else {
            scaled.button.x = int(float(e.button.x) * sx);
            scaled.button.y = int(float(e.button.y) * sy);
        }
    }
    if (!replay_) pointer_.HandleEvent(scaled, world_->ScreenWidth(), world_->ScreenHeight());
}

void Host::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Silent at once (the sound device runs on without frames), and the hidden time is not
    // counted into the first frame back.
    if (auto* audio = world_->Context().Find<AudioSystem>()) audio->Output().SetPaused(paused);
    world_->Scheduling().BroadcastApplicationPause(paused);
    if (paused) {
        // What the hooks just changed is on disk before the game can be ended unseen.
        prefs_->Flush();
        ReportStorageAndFlushLog();
    } else {
        lastCounter_ = SDL_GetPerformanceCounter();
    }
}

void Host::GatherInput(int frame) {
    pointer_.BeginFrame();
    deviceBack_ = false;
    // A watched tape runs on the screen it was made on (HostState::PlayInputInNextScene): the
    // picture is drawn at that size and scaled into the window.
    if (renderer_) {
        const Replay* tape = world_->Host().Tape();
        renderer_->SetPictureSize(tape ? tape->screenWidth : 0, tape ? tape->screenHeight : 0);
    }
    if (!options_.headless) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (renderer_)
            world_->Host().SetScreenSize(renderer_->PixelWidth(), renderer_->PixelHeight());
        if (const auto inset = environment::SafeAreaInsets())
            world_->Host().SetSafeInsets({inset->left, inset->top, inset->right, inset->bottom});
    }
    if (replay_)
        for (const ReplayEvent& ev : replay_->EventsAt(frame)) {
            if (ev.backKey)
                deviceBack_ = true;
            else
                pointer_.Apply(ev.sample);
        }
    if (recorder_) {
        recorder_->RecordFrame(frame, pointer_);
        if (deviceBack_) recorder_->RecordBackKey(frame);
    }
    FeedTape(deviceBack_);
}

namespace {

PointerFrame FrameOf(const PointerState& p) {
    return {p.WentDown(), p.IsHeld(), p.WentUp(), p.Position(), false, p.Wheel()};
}

}  // namespace

void Host::FeedTape(bool deviceBack) {
    HostState& host = world_->Host();
    host.SetViewerInput(FrameOf(pointer_), deviceBack);
    if (!host.TapeRunning()) {
        host.SetPointer(FrameOf(pointer_));
        host.SetBackPressed(deviceBack);
        host.SetFrameInput(ReplayRecorder::FrameEvents(0, pointer_, deviceBack));
        return;
    }
    const Replay& tape = *host.Tape();
    const int next = int(host.Time().sceneFrame) + 1;
    if (next == 1) tapePointer_ = PointerState{};  // a tape starts with its pointer up
    tapePointer_.BeginFrame();
    // Positions were taken on the tape's screen, which the scene runs on while it plays.
    bool tapeBack = false;
    for (const ReplayEvent& ev : tape.EventsAt(next)) {
        if (ev.backKey) {
            tapeBack = true;
            continue;
        }
        tapePointer_.Apply(ev.sample);
    }
    host.SetPointer(FrameOf(tapePointer_));
    host.SetBackPressed(tapeBack);
    host.SetFrameInput(ReplayRecorder::FrameEvents(0, tapePointer_, tapeBack));
}

void Host::Step(float dt) {
    const int frame = static_cast<int>(frameCount_ + 1);
    GatherInput(frame);
    // A replay's and a tape's events are numbered by frame: each frame lasts as long as it did
    // when they were made. A tape's times go before the replay's, as it plays the scene.
    HostState& host = world_->Host();
    if (replay_) dt = replay_->FrameTimeAt(frame);
    if (host.TapeRunning()) dt = host.Tape()->FrameTimeAt(int(host.Time().sceneFrame) + 1);
    if (recorder_) recorder_->RecordFrameTime(frame, dt);
    world_->RunFrame(dt);
    EndFrame();
    ++frameCount_;
    if (options_.frames && frameCount_ >= *options_.frames) quit_ = true;
    if (world_->Host().QuitRequested()) quit_ = true;
    if (lastFrame_ >= 0 && frameCount_ >= lastFrame_) quit_ = true;
}

bool Host::Frame(float dt) {
    Step(dt);
    // A skip plays the rest of the tape now, frame for frame as it would have, and shows the
    // frame after its end: the same outcome, only sooner.
    if (world_->Host().TakeSkipRequest())
        while (world_->Host().TapeRunning() && !quit_) Step(dt);
    // Every frame is drawn wherever there is a picture, headless too: what a frame shows may
    // depend on the frames drawn before it (copies made for the screen, simplification), and a
    // headless screenshot must show what a window shows at that frame.
    if (renderer_) RenderFrame();
    if (quit_ && !options_.screenshotFile.empty()) {
        // Read before presenting: after a swap the back buffer's content is undefined.
        if (!renderer_ || !renderer_->SaveScreenshot(options_.screenshotFile)) {
            log_.Warn("Cannot save the screenshot " + options_.screenshotFile);
            failed_ = true;
        }
    }
    if (renderer_) renderer_->Present();
    return !quit_;
}

void Host::RenderFrame() {
    if (RenderSystem* render = world_->Context().Find<RenderSystem>()) {
        render->RenderFrame(*world_, *renderer_);
    } else {
        renderer_->BeginFrame();
        renderer_->ComposeWorld();
    }
}

void Host::EndFrame() {
    if (prefs_->IsDirty()) ClaimDataFolder();
    if (environment::kWorkerThreads) {
        // The writer thread syncs the disk; the frame goes on. The destructor's Flush waits.
        prefs_->SaveInBackground();
    } else {
        prefs_->Flush();  // no threads here: the save and its copy to storage happen now
    }
    ReportStorageAndFlushLog();
}

void Host::ReportStorageAndFlushLog() {
    for (const std::string& line : environment::TakeStorageProblems()) log_.Warn(line);
    log_.Flush();
}

int Host::Run() {
    if (options_.headless) {
        if (!options_.frames && replay_)
            lastFrame_ = long(replay_->LastFrame()) + kFramesAfterReplay;
        while (Frame(kHeadlessFrameTime)) {
        }
        return failed_ ? 1 : 0;
    }
    lastCounter_ = SDL_GetPerformanceCounter();
    const int status = environment::RunFrameLoop([this] { return WindowedStep(); });
    return failed_ ? 1 : status;
}

bool Host::WindowedStep() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    // While in the background the game stands still and waits instead of spinning.
    if (paused_) {
        SDL_Event e;
        if (environment::WaitForEvent(e, 100)) HandleEvent(e);
        lastCounter_ = SDL_GetPerformanceCounter();
        return !quit_;
    }
    return Frame(dt);
}

}  // namespace brasvel
