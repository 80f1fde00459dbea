// Connects the install-attribution service at its first frame and again each time the game
// comes back from the background, with the key of the deployment settings. Without a
// well-formed key nothing is connected, and the log says so.
#pragma once

#include "platform/scene/Behaviour.h"

namespace brasvel {

class AttributionInitManager : public Behaviour {
  public:
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool Connect(const char* doneLine);
};

}  // namespace brasvel
