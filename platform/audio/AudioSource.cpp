#include "platform/audio/AudioSource.h"

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace brasvel {

void AudioSource::PlayOneShot(const AssetPath& clip, float volumeScale) {
    if (clip.empty()) return;
    World& world = GetWorld();
    AudioSystem* audio = world.Context().Find<AudioSystem>();
    if (!audio) return;
    // The output knows clips by name: "sounds/Win.wav" is "Win".
    const std::string name = std::filesystem::path(clip.path).stem().string();
    audio->PlayOneShot(name, Volume * volumeScale, world.Time());
}

}  // namespace brasvel
