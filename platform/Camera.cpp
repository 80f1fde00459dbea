#include "platform/Camera.h"

#include <algorithm>

#include "platform/World.h"

namespace brasvel {

Camera* Camera::Main(const World& world) {
    for (Camera* c : world.All<Camera>())
        if (c->IsMain) return c;
    return nullptr;
}

float Camera::Aspect() const {
    const World& w = GetWorld();
    return w.ScreenHeight() > 0 ? float(w.ScreenWidth()) / float(w.ScreenHeight()) : 1.0f;
}

float Camera::ViewSize() const {
    const float aspect = Aspect();
    if (MinVisibleWidth <= 0 || aspect <= 0) return OrthographicSize;
    return std::max(OrthographicSize, MinVisibleWidth / (2 * aspect));
}

Vec2 Camera::ViewCentre() const {
    return GetEntity().Position().XY() + ViewOffset;
}

Vec2 Camera::ScreenToWorld(Vec2 px) const {
    const World& w = GetWorld();
    const float h = float(w.ScreenHeight() > 0 ? w.ScreenHeight() : 1);
    const float unitsPerPixel = 2 * ViewSize() / h;
    const Vec2 centre = ViewCentre();
    return {centre.x + (px.x - 0.5f * float(w.ScreenWidth())) * unitsPerPixel,
            centre.y - (px.y - 0.5f * h) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 p) const {
    const World& w = GetWorld();
    const float h = float(w.ScreenHeight() > 0 ? w.ScreenHeight() : 1);
    const float pixelsPerUnit = h / (2 * ViewSize());
    const Vec2 centre = ViewCentre();
    return {0.5f * float(w.ScreenWidth()) + (p.x - centre.x) * pixelsPerUnit,
            0.5f * h - (p.y - centre.y) * pixelsPerUnit};
}

}  // namespace brasvel
