// Keeps the watermark overlay alive across scene loads; later copies remove themselves at once.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class Watermark : public Behaviour {
  public:
    void OnCreate() override;
};

}  // namespace brasvel
