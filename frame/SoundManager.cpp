#include "frame/SoundManager.h"

#include <filesystem>

#include "frame/GlobalRefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void SoundManager::OnFirstFrame() {
    // The World's registry; the reference goes stale by itself once this player is gone.
    GlobalRefs::Of(GetWorld()).SoundManager = Ref<brasvel::SoundManager>(this);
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
