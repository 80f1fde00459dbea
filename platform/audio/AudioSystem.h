// The World's audio system (world.Context().Find<AudioSystem>()): owns the sound output and
// the one global listener volume, from 0 (silent; sounds still start) to 1 (full), which
// outlives scenes.
// Headless runs and machines without a sound device get the silent recorder, which tests read.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/scene/System.h"

namespace brasvel {

class SilentAudio;
struct FrameClock;

class AudioSystem : public System {
  public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    // SDL_mixer output, or the silent recorder when `config.silent` or when no device opens.
    static std::unique_ptr<AudioSystem> Create(const AudioConfig& config);

    void SetListenerVolume(float);
    float GetListenerVolume() const;

    // Plays a clip (by file stem) once at `volume`, stamped with the frame it starts in.
    void PlayOneShot(std::string_view clip, float volume, const FrameClock& clock);

    AudioOutput& Output() { return *output_; }
    // The recorder when this run is silent; null when sound really plays.
    SilentAudio* Silent();

  private:
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace brasvel
