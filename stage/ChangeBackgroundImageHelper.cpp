#include "stage/ChangeBackgroundImageHelper.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

void ChangeBackgroundImageHelper::SetImage() {
    const World& w = GetWorld();
    const AssetPath* picture = nullptr;
    switch (ClassifyAspect(w.ScreenWidth(), w.ScreenHeight(), kBounds)) {
        case AspectBand::FiveByFour:
            picture = &Image5x4;
            break;
        case AspectBand::FourByThree:
            picture = &Image4x3;
            break;
        case AspectBand::SixteenByTen:
            picture = &Image16x10;
            break;
        case AspectBand::SixteenByNine:
            picture = &Image16x9;
            break;
        case AspectBand::None:
            return;
    }
    // A band left without a picture keeps what is shown rather than a blank rectangle.
    if (picture->empty()) return;
    for (const EntityRef& ref : BackgroundImages) {
        Entity* e = ref.Get();
        if (!e) continue;  // gone: skipped
        if (auto* image = e->Get<UiImage>()) image->SetSprite(*picture);
        if (auto* sprite = e->Get<SpriteRenderer>()) sprite->SetSprite(*picture);
    }
}

}  // namespace brasvel
