#include "platform/scene/Camera.h"

#include <algorithm>

#include "platform/scene/World.h"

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

namespace {

float FittedSize(float orthographicSize, float minVisibleWidth, float aspect) {
    if (minVisibleWidth <= 0 || aspect <= 0) return orthographicSize;
    return std::max(orthographicSize, minVisibleWidth / (2 * aspect));
}

}  // namespace

float Camera::ViewSize() const {
    return FittedSize(OrthographicSize, MinVisibleWidth, Aspect());
}

Vec2 Camera::ViewCentre() const {
    return GetEntity().Position().XY() + ViewOffset;
}

float Camera::ReferencePixelsPerScreenPixel(Vec2 reference) const {
    const World& w = GetWorld();
    if (w.ScreenHeight() <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // The view holds the area the level is laid out for, tight in width or in height (a wider
    // or a taller screen shows more in the other direction). The reference frame covers that
    // same area, so its pixels per unit are those of the tight direction.
    const float viewHeight = 2 * ViewSize();
    const float viewWidth = viewHeight * Aspect();
    const float referencePerUnit = std::max(reference.x / viewWidth, reference.y / viewHeight);
    const float screenPerUnit = float(w.ScreenHeight()) / viewHeight;
    return referencePerUnit / screenPerUnit;
}

Camera2D Camera::View() const {
    const World& w = GetWorld();
    return Camera2D(ViewCentre(), ViewSize(), w.ScreenWidth(), w.ScreenHeight());
}

Camera2D Camera::ViewOn(int screenWidth, int screenHeight, float orthographicSize) const {
    const float aspect = screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.0f;
    return Camera2D(ViewCentre(), FittedSize(orthographicSize, MinVisibleWidth, aspect),
                    screenWidth, screenHeight);
}

Vec2 Camera::ScreenToWorld(Vec2 px) const {
    return View().ScreenToWorld(px);
}

Vec2 Camera::WorldToScreen(Vec2 p) const {
    return View().WorldToScreen(p);
}

}  // namespace brasvel
