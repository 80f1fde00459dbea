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

Camera2D Camera::View() const {
    const World& w = GetWorld();
    return Camera2D(ViewCentre(), ViewSize(), w.ScreenWidth(), w.ScreenHeight());
}

Vec2 Camera::ScreenToWorld(Vec2 px) const {
    return View().ScreenToWorld(px);
}

Vec2 Camera::WorldToScreen(Vec2 p) const {
    return View().WorldToScreen(p);
}

}  // namespace brasvel
