#include "platform/Host.h"

#include <SDL.h>

#include <charconv>

#include "platform/PreferencesStore.h"
#include "platform/World.h"

namespace brasvel {

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
    // Whatever was written in the last frame is kept.
    if (prefs_) prefs_->Flush();
    world_.reset();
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

bool Host::Init(const RegisterTypes& registerGameTypes) {
    assetsDir_ = FindAssets();
    dataDir_ = FindDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    const std::filesystem::path logPath =
        options_.logFile.empty() ? dataDir_ / "log.txt" : std::filesystem::path(options_.logFile);
    if (!log_.OpenFile(logPath)) log_.Write("Cannot open the log file " + logPath.string());

    prefs_ = std::make_unique<PreferencesStore>(log_);
    prefs_->Open(dataDir_);

    if (registerGameTypes) registerGameTypes(types_);
    world_ = std::make_unique<World>(log_, types_, assetsDir_);
    world_->SetPrefs(prefs_.get());
    world_->SetDataDir(dataDir_);
    if (!world_->Scenes().Load(assetsDir_, log_)) return false;

    int first = 0;
    if (!options_.scene.empty()) {
        int index = -1;
        auto [ptr, err] = std::from_chars(options_.scene.data(),
                                          options_.scene.data() + options_.scene.size(), index);
        if (err == std::errc() && ptr == options_.scene.data() + options_.scene.size()) {
            if (!world_->Scenes().NameAt(index)) {
                log_.Write("Scene index not in the scene list: " + options_.scene);
                return false;
            }
            first = index;
        } else if (auto found = world_->Scenes().IndexOf(options_.scene)) {
            first = *found;
        } else {
            log_.Write("Scene not in the scene list: " + options_.scene);
            return false;
        }
    }
    return world_->LoadSceneNow(first);
}

bool Host::Frame(float dt) {
    world_->RunFrame(dt);
    EndFrame();
    ++frameCount_;
    if (options_.frames && frameCount_ >= *options_.frames) quit_ = true;
    return !quit_;
}

void Host::EndFrame() {
    prefs_->Flush();
}

int Host::Run() {
    while (Frame(kHeadlessFrameTime)) {
    }
    return 0;
}

}  // namespace brasvel
