#include "stage/MoveCamera.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

namespace {

// Nearest whole number, a tie going to the even one, written out so it does not depend on the
// floating-point rounding mode in force.
float RoundHalfEven(float v) {
    const float whole = std::trunc(v);
    const float fraction = v - whole;
    if (v >= 0) {
        if (fraction != 0.5f) return std::floor(v + 0.5f);
        return std::fmod(whole, 2.0f) == 0 ? whole : whole + 1;
    }
    if (fraction != -0.5f) return std::ceil(v - 0.5f);
    return std::fmod(whole, 2.0f) == 0 ? whole : whole - 1;
}

}  // namespace

float MoveCamera::RoundToNearestPixel(float units) const {
    if (!(PixelToUnits > 0) || !std::isfinite(PixelToUnits)) return units;
    const float pixels = RoundHalfEven(PixelToUnits * units);
    const float unitsPerPixel = 1.0f / PixelToUnits;
    return pixels * unitsPerPixel;
}

void MoveCamera::OnFrame() {
    const Entity* player = Player.Get();
    Camera* camera = Main_camera.Get();
    if (!player || !camera) return;
    Entity& view = camera->GetEntity();
    const Vec3 current = view.Position();
    const float x = RoundToNearestPixel(player->Position().x);
    const Vec3 target{x + kLookAhead, current.y, kDepth};
    view.SetPosition(SmoothDamp(current, target, _velocity, SmoothTime, Time().deltaTime));
}

}  // namespace brasvel
