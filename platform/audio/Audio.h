// The sound layer's interface: short clips played once and mixed over whatever plays, one
// music stream, and a global listener volume. Clips are named by file stem under
// <assets>/sounds (".wav" or ".ogg"). CreateAudioOutput picks the SDL_mixer output, or the
// silent recorder when asked to or when no sound device opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace brasvel {

class Logger;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Loads <assets>/sounds/<name>.wav or .ogg ahead of its first play; false when missing.
    virtual bool LoadClip(std::string_view name) = 0;
    // Plays once at volume (0..1) times the listener volume, over any sound already playing.
    // An unknown clip is loaded on first use; a missing one plays nothing.
    virtual void PlayOneShot(std::string_view name, float volume = 1) = 0;
    virtual void PlayMusic(std::string_view name, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    // 0 silences everything (clips still start), 1 is full volume.
    virtual void SetListenerVolume(float volume) = 0;
    virtual float GetListenerVolume() const = 0;
    // While the application is in the background nothing is heard: what plays holds where it
    // is and goes on when it comes back.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;
    // The frame loop tells which frame it is, so recordings can say when a sound started.
    virtual void SetTimestamp(uint64_t /*frame*/, double /*time*/) {}
};

struct AudioConfig {
    std::filesystem::path assetRoot;  // clips are in assetRoot/sounds
    bool silent = false;              // headless runs and tests: record instead of playing
    Logger* log = nullptr;
};

std::unique_ptr<AudioOutput> CreateAudioOutput(const AudioConfig& config);

}  // namespace brasvel
