// Rocks its entity about its z axis: Amplitude / Speed degrees either side of its starting
// angle, once every 2 pi / Speed seconds of scaled time (standing still while paused).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "stage/Sway.h"

namespace brasvel {

class RotateLeftRight : public Behaviour {
  public:
    float Amplitude = 0;
    float Speed = 0;  // radians per second

    static void Describe(ClassTable<RotateLeftRight>& t) {
        t.Field<&RotateLeftRight::Amplitude>().Field<&RotateLeftRight::Speed>();
    }

    void OnFrame() override;

  private:
    double _timer = 0;
    SwayTrack _track;
};

}  // namespace brasvel
