#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudio.h"
#include "platform/core/Math.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<SilentAudio>()) {}

std::unique_ptr<AudioSystem> AudioSystem::Create(const AudioConfig& config) {
    return std::make_unique<AudioSystem>(CreateAudioOutput(config));
}

void AudioSystem::SetListenerVolume(float volume) {
    output_->SetListenerVolume(Clamp01(volume));
}

float AudioSystem::GetListenerVolume() const {
    return output_->GetListenerVolume();
}

void AudioSystem::PlayOneShot(std::string_view clip, float volume, const FrameClock& clock) {
    if (clip.empty()) return;
    output_->SetTimestamp(clock.frame, clock.time);
    output_->PlayOneShot(clip, Clamp01(volume));
}

SilentAudio* AudioSystem::Silent() {
    return dynamic_cast<SilentAudio*>(output_.get());
}

}  // namespace brasvel
