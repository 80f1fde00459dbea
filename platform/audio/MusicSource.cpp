#include "platform/audio/MusicSource.h"

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace brasvel {

void MusicSource::OnEnable() {
    AudioSystem* audio = GetWorld().Context().Find<AudioSystem>();
    if (!audio || Clip.empty()) return;
    AudioOutput& out = audio->Output();
    if (out.IsMusicPlaying()) return;
    out.PlayMusic(std::filesystem::path(Clip.path).stem().string(), Loop);
    started_ = true;
}

void MusicSource::OnDisable() {
    if (!started_) return;
    started_ = false;
    if (AudioSystem* audio = GetWorld().Context().Find<AudioSystem>()) audio->Output().StopMusic();
}

}  // namespace brasvel
