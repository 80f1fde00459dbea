// Writes the initial star record file (45 levels, no stars) once per installation, on its
// first frame, and remembers that in "StarsXmlCreated". On later starts it keeps the record
// sound: a damaged or missing file is mended (never replaced by an empty one while it exists),
// and a level with stars opens the level after it.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class StarsFile;

class CreateStarsXMLFile : public Behaviour {
  public:
    void OnFirstFrame() override;

  private:
    void MakeProgressConsistent(const StarsFile& file);
};

}  // namespace brasvel
