#include "frame/SoundManager.h"

#include <filesystem>

#include "frame/GlobalRefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/Vibration.h"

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

void SoundManager::Vibrate(int milliseconds) {
    // The sound setting is the player's one switch for being told things.
    const AudioSystem* audio = GetWorld().Context().Find<AudioSystem>();
    if (audio && audio->GetListenerVolume() <= 0) return;
    if (brasvel::Vibration* motor = GetWorld().Context().Find<brasvel::Vibration>())
        motor->Vibrate(milliseconds);
}

void SoundManager::Mute() {
    if (AudioSystem* audio = GetWorld().Context().Find<AudioSystem>())
        audio->SetListenerVolume(0.0f);
}

void SoundManager::Unmute() {
    if (AudioSystem* audio = GetWorld().Context().Find<AudioSystem>())
        audio->SetListenerVolume(1.0f);
}

}  // namespace brasvel
