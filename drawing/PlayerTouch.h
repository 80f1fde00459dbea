// Sits on the character. A press on it switches the drawing entity off, so no stroke starts
// from the character; the release switches it on again in the same frame, where the drawing
// behaviour sees the pointer going up (and drops the character if no stroke was finished).
#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class PlayerTouch : public Behaviour {
  public:
    EntityRef ParentObject;        // must be set for the release to re-enable drawing
    EntityRef DrawLineController;  // the entity carrying DrawLine or DrawStraightLine
    struct SharedFlags {
        // The frame (FrameClock::frame) of the last press that began on the character. The
        // drawing behaviour never starts a stroke from that press, even when the release came
        // in the same frame and switched it on again.
        uint64_t PressFrame = 0;
    };
    static SharedFlags& Flags(World& world);

    static void Describe(ClassTable<PlayerTouch>& t) {
        t.Field<&PlayerTouch::ParentObject>().Field<&PlayerTouch::DrawLineController>();
    }

    void OnPointerPress() override;
    void OnPointerRelease() override;
};

}  // namespace brasvel
