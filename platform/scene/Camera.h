// The orthographic camera component: `OrthographicSize` is half the view height in world
// units; the entity's position is the view centre. `MinVisibleWidth` (world units, 0: off)
// widens the view on narrow (portrait) screens so a level designed for landscape stays
// whole. The main camera is the first live camera with IsMain set, in creation order.
#pragma once

#include "platform/core/Camera2D.h"
#include "platform/core/Math.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class World;

class Camera final : public Component {
  public:
    float OrthographicSize = 5;
    Color BackgroundColor{0.02f, 0.02f, 0.06f, 1};
    bool IsMain = true;
    float MinVisibleWidth = 0;
    // Added to the entity's position for the view alone (a camera shake), so that whatever
    // moves the camera entity (a follower) and the shake never overwrite each other.
    Vec2 ViewOffset;

    static void Describe(ClassTable<Camera>& t) {
        t.Field<&Camera::OrthographicSize>()
            .Field<&Camera::BackgroundColor>()
            .Field<&Camera::IsMain>()
            .Field<&Camera::MinVisibleWidth>();
    }

    static Camera* Main(const World& world);

    // This camera as it stands now, for the World's screen size: the one place that converts.
    Camera2D View() const;
    // This camera as it would stand on a screen of another size with `orthographicSize`
    // (positions recorded on one screen, shown on another).
    Camera2D ViewOn(int screenWidth, int screenHeight, float orthographicSize) const;
    // Pixels (origin top-left, y down) to world units and back, for the World's screen size.
    Vec2 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float Aspect() const;  // width / height
    // The world point at the centre of the view: the entity's position plus ViewOffset.
    Vec2 ViewCentre() const;
    // Half the height actually shown: OrthographicSize, or more where MinVisibleWidth needs it.
    float ViewSize() const;
    // How many pixels of a screen of the `reference` resolution, showing the area the view is
    // fitted to, one pixel of the actual screen covers: distances on screen times this read
    // the same for the same stretch of the world on every screen size and shape.
    float ReferencePixelsPerScreenPixel(Vec2 reference) const;
};

}  // namespace brasvel
