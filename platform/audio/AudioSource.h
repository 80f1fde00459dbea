// An audio output on an entity: plays clips once, each mixed over whatever already plays on it,
// so a new sound never cuts an earlier one. Clips are sound files under assets/sounds/.
// Contract only here; the audio system implements it.
#pragma once

#include "platform/Component.h"
#include "platform/Refs.h"

namespace brasvel {

class AudioSource : public Component {
  public:
    float Volume = 1;
    void PlayOneShot(const AssetPath& clip, float volumeScale = 1);
};

}  // namespace brasvel
