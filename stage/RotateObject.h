// Spins its entity about its own z axis at RotationSpeed * Direction degrees per second of
// scaled time (a negative Direction turns it clockwise).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class RotateObject : public Behaviour {
  public:
    int Direction = 1;
    float RotationSpeed = 0;  // degrees per second

    static void Describe(ClassTable<RotateObject>& t) {
        t.Field<&RotateObject::Direction>().Field<&RotateObject::RotationSpeed>();
    }

    void OnFrame() override;
};

}  // namespace brasvel
