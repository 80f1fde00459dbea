#include "frame/PlayGlobalSound.h"

#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"

namespace brasvel {

void PlayGlobalSound::PlaySound() {
    if (SoundManager* player = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        player->PlayOneShot(SoundName);
}

}  // namespace brasvel
