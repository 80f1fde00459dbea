#include "drawing/StrokeInk.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Entity.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

float StrokeInk::ReferenceScale(World& world, const UiImage* inkBar) {
    Vec2 reference = UiCanvas{}.ReferenceResolution;
    if (inkBar) {
        for (Entity* e = &inkBar->GetEntity(); e; e = e->Parent().Get())
            if (const UiCanvas* canvas = e->Get<UiCanvas>()) {
                reference = canvas->ReferenceResolution;
                break;
            }
    }
    const Camera* camera = Camera::Main(world);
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

void StrokeInk::DropAfterRelease(bool& finished, const EntityRef& character, bool released) {
    if (finished && character && !character->Get<Rigidbody2D>()) character->Add<Rigidbody2D>();
    finished = released;
}

}  // namespace brasvel
