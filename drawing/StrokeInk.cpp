#include "drawing/StrokeInk.h"

#include <algorithm>
#include <cmath>

#include "drawing/LineCollision.h"
#include "drawing/PlayerTouch.h"
#include "frame/Toast.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

float StrokeInk::ReferenceScale(const Camera* camera, const UiImage* inkBar) {
    Vec2 reference = UiCanvas{}.ReferenceResolution;
    if (inkBar) {
        for (Entity* e = &inkBar->GetEntity(); e; e = e->Parent().Get())
            if (const UiCanvas* canvas = e->Get<UiCanvas>()) {
                reference = canvas->ReferenceResolution;
                break;
            }
    }
    return camera ? camera->ReferencePixelsPerScreenPixel(reference) : 1.0f;
}

float StrokeInk::Fraction(float ink, float maxInk) {
    if (!(maxInk > 0) || !std::isfinite(ink)) return 0;
    return ink / maxInk;
}

const PhysicsMaterialRef& StrokeInk::MaterialFor(float travel, const PhysicsMaterialRef& soft,
                                                 const PhysicsMaterialRef& medium,
                                                 const PhysicsMaterialRef& high) {
    if (travel <= kSoftUpTo) return soft;
    if (travel <= kMediumUpTo) return medium;
    return high;
}

Color StrokeInk::BandColor(float travel, Color soft) {
    if (travel <= kSoftUpTo) return soft;
    return travel <= kMediumUpTo ? kMediumColor : kHighColor;
}

Gradient StrokeInk::BandGradient(float travel, Color soft) {
    soft.a = 1;
    // Each boundary is a pair of keys a hair apart, so the colour turns where the surface does
    // and the alpha keys still blend.
    constexpr float kEdge = 0.002f;
    std::vector<GradientColorKey> colors{{soft, 0}};
    if (travel > kSoftUpTo) {
        const float at = kSoftUpTo / travel;
        colors.push_back({soft, at});
        colors.push_back({kMediumColor, at + kEdge});
    }
    if (travel > kMediumUpTo) {
        const float at = kMediumUpTo / travel;
        colors.push_back({kMediumColor, at});
        colors.push_back({kHighColor, at + kEdge});
    }
    colors.push_back({BandColor(travel, soft), 1});
    return Gradient(std::move(colors), {{0.35f, 0}, {1, 0.12f}, {1, 0.88f}, {0.35f, 1}});
}

bool StrokeInk::FillBar(UiImage* bar, float maxInk, float& ink) {
    if (!bar) return false;
    ink = maxInk;
    bar->SetFillAmount(Fraction(ink, maxInk));
    return true;
}

bool StrokeInk::TakeLineHit(World& world, const TemplateRef& burst, const EntityRef& character) {
    bool& hit = LineCollision::Flags(world).CharacterCollidedWithLine;
    if (!hit) return false;
    hit = false;
    if (burst) world.InstantiateLocal(burst, character);
    return true;
}

Vec2 StrokeInk::Reach(Vec2 from, Vec2 to, float travel, float ink, float& drawn) {
    drawn = travel;
    if (!(travel > ink) || !(travel > 0)) return to;
    drawn = std::max(ink, 0.0f);
    return from + (to - from) * (drawn / travel);
}

bool StrokeInk::RunOut(World& world, float& ink, bool& canDraw) {
    if (ink >= 0) return false;
    canDraw = false;
    ink = 0;
    Toast::Show(world, "Out of ink");
    return true;
}

bool StrokeInk::PressOnCharacter(World& world) {
    return world.Pointer().wentDown && PlayerTouch::Flags(world).PressFrame == world.Time().frame;
}

void StrokeInk::DropAfterRelease(bool& finished, const EntityRef& character, bool released) {
    if (finished && character && !character->Get<Rigidbody2D>()) character->Add<Rigidbody2D>();
    finished = released;
}

}  // namespace brasvel
