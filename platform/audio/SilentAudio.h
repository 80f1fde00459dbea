// An audio output that plays nothing and records every request (clip, volume, the listener
// volume at that moment, frame and time), so tests and headless runs can check what the
// game would have played.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"

namespace brasvel {

class SilentAudio final : public AudioOutput {
  public:
    struct Play {
        std::string name;
        float volume = 1;
        float listenerVolume = 1;
        uint64_t frame = 0;
        double time = 0;
        bool music = false;
        bool loop = false;
        bool clipFound = true;  // false when an asset root is set and no file matches
    };

    // With an empty root every clip counts as present.
    explicit SilentAudio(std::filesystem::path assetRoot = {}) : assetRoot_(std::move(assetRoot)) {}

    bool LoadClip(std::string_view name) override;
    void PlayOneShot(std::string_view name, float volume = 1) override;
    void PlayMusic(std::string_view name, bool loop = true) override;
    void StopMusic() override { music_.clear(); }
    bool IsMusicPlaying() const override { return !music_.empty(); }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const override { return paused_; }
    void SetListenerVolume(float volume) override;
    float GetListenerVolume() const override { return listenerVolume_; }
    void SetTimestamp(uint64_t frame, double time) override {
        frame_ = frame;
        time_ = time;
    }

    const std::vector<Play>& Played() const { return played_; }
    // One-shots of `name` recorded so far (music not counted).
    int Count(std::string_view name) const;
    const std::string& CurrentMusic() const { return music_; }
    void ClearRecord() { played_.clear(); }

  private:
    bool Exists(std::string_view name) const;

    std::filesystem::path assetRoot_;
    std::vector<Play> played_;
    bool paused_ = false;
    std::string music_;
    float listenerVolume_ = 1;
    uint64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace brasvel
