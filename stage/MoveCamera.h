// Moves a camera towards the character's pixel-snapped x plus a look-ahead of 12.2 units to
// the right, every frame, by critically damped smoothing (no overshoot), keeping the camera's
// height. Snapping to the pixel grid keeps the picture from shimmering as it scrolls.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class MoveCamera : public Behaviour {
  public:
    EntityRef Player;
    Ref<Camera> Main_camera;
    float PixelToUnits = 40;  // screen pixels per world unit of the grid snapped to
    float SmoothTime = 1;

    static constexpr float kLookAhead = 12.2f;
    static constexpr float kDepth = -10;

    static void Describe(ClassTable<MoveCamera>& t) {
        t.Field<&MoveCamera::Player>()
            .Field<&MoveCamera::Main_camera>()
            .Field<&MoveCamera::PixelToUnits>()
            .Field<&MoveCamera::SmoothTime>();
    }

    // `units` snapped to the grid of PixelToUnits per unit, halves to the even neighbour. A grid
    // of 0 or fewer pixels per unit cannot be snapped to: the value comes back unchanged.
    float RoundToNearestPixel(float units) const;

    void OnFrame() override;

  private:
    Vec3 _velocity;
};

}  // namespace brasvel
