// The World's audio system (world.GetSystem<AudioSystem>()): owns the sound output and the one
// global listener volume, from 0 (silent; sounds still start) to 1 (full), which outlives scenes.
// Contract only here; the audio system implements it.
#pragma once

#include "platform/System.h"

namespace brasvel {

class AudioSystem : public System {
  public:
    void SetListenerVolume(float);
    float GetListenerVolume() const;
};

}  // namespace brasvel
