// The orthographic camera component: `OrthographicSize` is half the view height in world
// units; the entity's position is the view centre. The main camera is the first live camera
// with IsMain set.
#pragma once

#include "platform/ClassTable.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace brasvel {

class World;

class Camera : public Component {
  public:
    float OrthographicSize = 5;
    Color BackgroundColor{0.02f, 0.02f, 0.06f, 1};
    bool IsMain = true;

    static void Describe(ClassTable<Camera>& t) {
        t.Field("OrthographicSize", &Camera::OrthographicSize)
            .Field("BackgroundColor", &Camera::BackgroundColor)
            .Field("IsMain", &Camera::IsMain);
    }

    static Camera* Main(const World& world);

    // Pixels (origin top-left, y down) to world units and back, for the World's screen size.
    Vec2 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float Aspect() const;  // width / height
};

}  // namespace brasvel
