#include "menus/VerifySound.h"

#include "frame/PersistentSingleton.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/World.h"

namespace brasvel {

int VerifySound::ReadChoice() {
    _useSound = Prefs().GetInt(PrefKeys::UseSoundHelper, 1);
    return _useSound;
}

void VerifySound::OnCreate() {
    if (!PersistentSingleton<VerifySound>::Claim(*this)) return;
    // Before anything of the first scene can play: the listener volume the sound player's
    // Mute and Unmute set, applied directly, since that player may not be created yet.
    if (AudioSystem* audio = GetWorld().Context().Find<AudioSystem>())
        audio->SetListenerVolume(ReadChoice() == 0 ? 0.0f : 1.0f);
}

void VerifySound::OnFirstFrame() {
    ReadChoice();
}

void VerifySound::OnFrame() {
    const int choice = ReadChoice();
    EntityRef holder = GetWorld().Find("SoundManager");
    SoundManager* player = holder ? holder->Get<SoundManager>() : nullptr;
    if (!player) return;
    if (choice == 0)
        player->Mute();
    else
        player->Unmute();
}

}  // namespace brasvel
