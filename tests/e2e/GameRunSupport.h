// Whole-game runs for end-to-end tests: the real Host, set up as the executable sets it up
// (game types, game services), headless at the fixed 1/60 s frame, over the shipped assets and
// a temporary data folder, with the log captured and the shared flags of earlier runs cleared.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "drawing/DrawLine.h"
#include "drawing/LineCollision.h"
#include "frame/GameServicesManager.h"
#include "frame/GlobalRefs.h"
#include "level/LightCollision.h"
#include "level/StarsFile.h"
#include "menus/BackToMenuHelper.h"
#include "menus/StarsXML.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/host/Host.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "tests/TestSupport.h"

namespace brasvel::test {

inline std::string ShippedAsset(const std::string& relative) {
    return (std::filesystem::path(BRASVEL_SOURCE_ASSETS) / relative).string();
}

// The stars the record in `dataDir` holds for `level`; -1 without a record or an entry.
inline int StoredStars(const std::filesystem::path& dataDir, int level) {
    StarsFile file;
    std::string error;
    if (!file.Load(StarsFile::PathIn(dataDir), error)) return -1;
    for (size_t i = 0; i < file.EntryCount(); ++i) {
        int number = 0, stars = 0;
        if (file.ReadNumber(i, number, error) && number == level && file.ReadStars(i, stars, error))
            return stars;
    }
    return -1;
}

// One run of the game, through the real host; its World starts with fresh shared flags.
class GameRun {
  public:
    // `scene` is a name or an index; `replay` a file under assets/replays/, an absolute path,
    // or empty.
    // `width` and `height` (0: the default) size the screen of a run without a replay; a
    // replay brings its own.
    GameRun(const std::filesystem::path& dataDir, const std::string& scene,
            const std::string& replay = {}, int width = 0, int height = 0) {
        HostOptions options;
        options.headless = true;
        if (width > 0 && height > 0) {
            options.width = width;
            options.height = height;
        }
        options.scene = scene;
        options.dataDir = dataDir.string();
        options.logFile = (dataDir / "log.txt").string();
        options.assetsDir = BRASVEL_SOURCE_ASSETS;
        if (!replay.empty())
            options.replayFile = std::filesystem::path(replay).is_absolute()
                                     ? replay
                                     : ShippedAsset("replays/" + replay);
        Start(options);
    }
    // A run with options of its own (--watch, ...): headless over the shipped assets.
    explicit GameRun(HostOptions options) {
        options.headless = true;
        options.assetsDir = BRASVEL_SOURCE_ASSETS;
        Start(options);
    }
    ~GameRun() { host_.reset(); }

    bool Started() const { return started_; }
    // Runs `n` frames; false if the host asked to stop.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!host_->Frame(Host::kHeadlessFrameTime)) return false;
        return true;
    }
    // Runs frames until `done` holds (checked after each frame) or `limit` frames have run;
    // returns the number of frames run, or -1 when it never held.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            host_->Frame(Host::kHeadlessFrameTime);
            if (done()) return i;
        }
        return -1;
    }

    Host& GetHost() { return *host_; }
    WorldEngine& GetWorld() { return host_->GetWorld(); }
    PreferencesStore& Prefs() { return host_->Prefs(); }
    const std::vector<std::string>& Lines() const { return host_->Log().Captured(); }
    int Count(const std::string& line) const { return host_->Log().Count(line); }
    bool Logged(const std::string& line) const { return host_->Log().Contains(line); }
    // Lines with the given prefix, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    SilentAudio* Audio() {
        auto* audio = GetWorld().Context().Find<AudioSystem>();
        return audio ? audio->Silent() : nullptr;
    }
    int Played(const std::string& clip) {
        SilentAudio* audio = Audio();
        return audio ? audio->Count(clip) : -1;
    }
    // Lines by which the host and the engine report a failure (a bad scene file, a hook or
    // task that threw, a binding or operation that does not resolve, a file not written).
    std::vector<std::string> Failures() const {
        static const char* kMarks[] = {"Scene file error",       " failed",   "has no operation",
                                       "takes another argument", "UI call ",  "has no routine",
                                       "Task not started",       "not saved", "Cannot ",
                                       "not in the scene list"};
        std::vector<std::string> out;
        for (const auto& l : Lines())
            for (const char* mark : kMarks)
                if (l.find(mark) != std::string::npos) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    EntityRef Find(const std::string& name) { return GetWorld().Find(name); }

  private:
    void Start(const HostOptions& options) {
        host_ = std::make_unique<Host>(options);
        host_->Log().SetEchoToStderr(false);
        host_->Log().StartCapture();
        started_ = host_->Init(RegisterGameTypes, InstallGameServices);
    }

    std::unique_ptr<Host> host_;
    bool started_ = false;
};

// Presses and releases the centre of the named button, as a finger would, in two of the World's
// frames (the host's input stays out of it).
inline void TapButton(GameRun& run, const std::string& name) {
    WorldEngine& w = run.GetWorld();
    auto* ui = w.Context().Find<UiSystem>();
    ui->Layout(w);
    const UiElement* found = nullptr;
    for (const UiElement& e : ui->LastLayout().Elements())
        if (e.button && e.entity->Name() == name) found = &e;
    ASSERT_NE(found, nullptr) << name;
    const Vec2 c{found->screen.x + found->screen.w / 2, found->screen.y + found->screen.h / 2};
    w.Host().SetPointer({true, true, false, c, false});
    w.RunFrame(Host::kHeadlessFrameTime);
    w.Host().SetPointer({false, false, true, c, false});
    w.RunFrame(Host::kHeadlessFrameTime);
    w.Host().SetPointer({});
}

// From the menu's start to the first chapter's level select, as a player taps there.
inline void OpenFirstChapter(GameRun& run) {
    run.Frames(120);  // past the loading bar
    TapButton(run, "PlayButton");
    run.Frames(2);
    TapButton(run, "Chapter1Button");
    run.Frames(2);
}

}  // namespace brasvel::test
