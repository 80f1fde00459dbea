#include "frame/SoundManager.h"

#include <filesystem>

#include "frame/GlobalRefs.h"
#include "platform/Entity.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"

namespace brasvel {

SoundManager::~SoundManager() {
    // A class-wide reference must not outlive its World: tests and tools make many in one run.
    if (registered_ && GlobalRefs::SoundManager.Id() == Id()) GlobalRefs::SoundManager = {};
}

void SoundManager::OnFirstFrame() {
    GlobalRefs::SoundManager = Ref<brasvel::SoundManager>(this);
    registered_ = true;
    if (DisableAudioWhenInEditor && RunsInAuthoringTool()) GetEntity().SetActive(false);
}

void SoundManager::PlayOneShot(const std::string& name) {
    for (const AssetPath& clip : OneShots) {
        if (std::filesystem::path(clip.path).stem().string() != name) continue;
        if (AudioSource* output = SFXSource.Get()) output->PlayOneShot(clip, 1.0f);
        return;
    }
}

void SoundManager::Mute() {
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->SetListenerVolume(0.0f);
}

void SoundManager::Unmute() {
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->SetListenerVolume(1.0f);
}

}  // namespace brasvel
