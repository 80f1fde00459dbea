// Plays a named effect `Delay` seconds of scaled time after each activation of its entity. The
// wait ends with a deactivation, so switching the entity off and on again within the delay plays
// once, after the last activation; a delay of 0 plays on the next frame.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class PlaySoundOnEnableManager : public Behaviour {
  public:
    std::string SoundName;
    float Delay = 0;

    static void Describe(ClassTable<PlaySoundOnEnableManager>& t) {
        t.Field<&PlaySoundOnEnableManager::SoundName>()
            .Field<&PlaySoundOnEnableManager::Delay>()
            .Routine<&PlaySoundOnEnableManager::PlaySoundWithDelay>();
    }

    Task PlaySoundWithDelay();

  protected:
    void OnEnable() override;
};

}  // namespace brasvel
