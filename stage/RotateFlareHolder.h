// Keeps a lens-flare holder tumbling: each second of scaled time it turns by -60 degrees
// about y, -30 about x and -12 about z.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class RotateFlareHolder : public Behaviour {
  public:
    static constexpr float kDegreesY = -60;
    static constexpr float kDegreesX = -30;
    static constexpr float kDegreesZ = -12;

    void OnFrame() override;
};

}  // namespace brasvel
