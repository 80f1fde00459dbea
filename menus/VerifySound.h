// Enforces the stored sound choice in every scene for the whole run: each frame the sound player
// named "SoundManager" mutes or unmutes all audio by "UseSoundHelper" (only 0 is off). One
// instance lives across scene loads; the first one also applies the choice as it is created, so
// a player who turned sound off hears nothing, not even in the first frame.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class VerifySound : public Behaviour {
  public:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    int ReadChoice();
    int _useSound = 0;
};

}  // namespace brasvel
