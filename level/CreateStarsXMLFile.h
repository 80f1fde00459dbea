// Writes the initial star record file (45 levels, no stars) once per installation, on its
// first frame, and remembers that in "StarsXmlCreated".
#pragma once

#include "platform/Behaviour.h"

namespace brasvel {

class CreateStarsXMLFile : public Behaviour {
  public:
    void OnFirstFrame() override;
};

}  // namespace brasvel
