// Keeps the music entity alive across scene loads, so the music plays on without a break; the
// copies later scenes carry switch off and remove themselves before they can play.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class MusicTransition : public Behaviour {
  public:
    void OnCreate() override;
};

}  // namespace brasvel
