#include "frame/PlaySoundOnEnableManager.h"

#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"

namespace brasvel {

void PlaySoundOnEnableManager::OnEnable() {
    StartTask(PlaySoundWithDelay());
}

Task PlaySoundOnEnableManager::PlaySoundWithDelay() {
    co_await WaitForSeconds(Delay);
    if (SoundManager* player = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        player->PlayOneShot(SoundName);
}

}  // namespace brasvel
