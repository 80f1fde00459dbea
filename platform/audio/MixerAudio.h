// The audio output over SDL2_mixer: clips are decoded once and kept; each one-shot takes a
// free mixing channel (more are added when all are busy, so a new sound never cuts an
// earlier one); music streams on the mixer's music channel.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace brasvel {

class MixerAudio final : public AudioOutput {
  public:
    // Null when the audio device cannot be opened.
    static std::unique_ptr<MixerAudio> Open(const AudioConfig& config);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool LoadClip(std::string_view name) override;
    void PlayOneShot(std::string_view name, float volume = 1) override;
    void PlayMusic(std::string_view name, bool loop = true) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }
    void SetListenerVolume(float volume) override;
    float GetListenerVolume() const override { return listenerVolume_; }

    int PlayingChannels() const;  // one-shots sounding right now

  private:
    explicit MixerAudio(const AudioConfig& config);
    Mix_Chunk* Clip(std::string_view name);
    void Log(std::string_view line) const;

    AudioConfig config_;
    bool paused_ = false;
    std::unordered_map<std::string, Mix_Chunk*> clips_;
    std::unordered_set<std::string> missing_;
    Mix_Music* music_ = nullptr;
    float listenerVolume_ = 1;
    int channels_ = 0;
};

}  // namespace brasvel
