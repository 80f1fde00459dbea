// Lets a UI control play a named effect through the scene's sound player, without code.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class PlayGlobalSound : public Behaviour {
  public:
    std::string SoundName;

    static void Describe(ClassTable<PlayGlobalSound>& t) {
        t.Field<&PlayGlobalSound::SoundName>().Method<&PlayGlobalSound::PlaySound>();
    }

    void PlaySound();
};

}  // namespace brasvel
