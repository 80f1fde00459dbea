// Sways its entity up and down: from where it starts to 2 * Amplitude / SpeedUpDown and back,
// once every 2 pi / SpeedUpDown seconds of scaled time (standing still while paused). A
// collider on the entity goes along as a moving platform: the character rides it and is
// pushed by it.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "stage/Sway.h"

namespace brasvel {

class MoveUpDown : public Behaviour {
  public:
    float Amplitude = 0;
    float SpeedUpDown = 0;  // radians per second

    static void Describe(ClassTable<MoveUpDown>& t) {
        t.Field<&MoveUpDown::Amplitude>().Field<&MoveUpDown::SpeedUpDown>();
    }

    void OnFrame() override;

  private:
    double _timer = 0;  // seconds of scaled time since the first frame
    SwayTrack _track;
};

}  // namespace brasvel
