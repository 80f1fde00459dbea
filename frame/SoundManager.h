// The scene's sound-effects player: plays a clip from its list by name, once, on its audio
// output and mixed over whatever already plays, buzzes the device for the moments a player
// should feel, and switches all of the game's audio off and on through the listener volume
// (the buzz goes with it). Behaviours reach it through GlobalRefs::Of(world).SoundManager,
// which it fills on its first frame.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class SoundManager : public Behaviour {
  public:
    std::vector<AssetPath> OneShots;  // clips under assets/sounds/; a clip's name is its file stem
    Ref<AudioSource> SFXSource;
    bool DisableAudioWhenInEditor = false;

    static void Describe(ClassTable<SoundManager>& t) {
        t.Field<&SoundManager::OneShots>()
            .Field<&SoundManager::SFXSource>()
            .Field<&SoundManager::DisableAudioWhenInEditor>()
            .Method<&SoundManager::PlayOneShot>()
            .Method<&SoundManager::Mute>()
            .Method<&SoundManager::Unmute>();
    }

    void OnFirstFrame() override;

    // Plays the first clip of OneShots whose name equals `name` exactly (case counts) at full
    // scale; an unknown name plays nothing and logs nothing.
    void PlayOneShot(const std::string& name);
    // A short buzz where the device has a motor, unless the sound is off.
    void Vibrate(int milliseconds);
    // The global listener volume: 0 and 1.
    void Mute();
    void Unmute();

    // There is no authoring tool for this game: it never runs inside one, so the player always
    // stays active whatever DisableAudioWhenInEditor says.
    static constexpr bool RunsInAuthoringTool() { return false; }
};

}  // namespace brasvel
