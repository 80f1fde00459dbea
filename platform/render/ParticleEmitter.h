// A particle effect on an entity, started and stopped by behaviours (a ghost where the character
// died, a burst on a line hit). The simulation and drawing live with the renderer; this is the
// contract that behaviours call.
#pragma once

#include "platform/Component.h"

namespace brasvel {

class ParticleEmitter : public Component {
  public:
    void Play();
    void Stop();
    bool IsPlaying() const;
};

}  // namespace brasvel
