#include "stage/CameraSizeManager.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void CameraSizeManager::OnFirstFrame() {
    _camera = Ref<Camera>(GetEntity().Get<Camera>());
}

void CameraSizeManager::SetCameraSize() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    const World& w = GetWorld();
    float size = 0;
    switch (ClassifyAspect(w.ScreenWidth(), w.ScreenHeight(), kBounds)) {
        case AspectBand::FiveByFour:
            size = Camera5x4_value;
            break;
        case AspectBand::FourByThree:
            size = Camera4x3_value;
            break;
        case AspectBand::SixteenByTen:
            size = Camera16x10_value;
            break;
        case AspectBand::SixteenByNine:
            size = Camera16x9_value;
            break;
        case AspectBand::None:
            return;
    }
    // A size that shows nothing (or everything) is a slip in the scene: keep the last one.
    if (std::isfinite(size) && size > 0) camera->OrthographicSize = size;
}

}  // namespace brasvel
