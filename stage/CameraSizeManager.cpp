#include "stage/CameraSizeManager.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void CameraSizeManager::OnFirstFrame() {
    _camera = Ref<Camera>(GetEntity().Get<Camera>());
}

float CameraSizeManager::SizeFor(int screenWidth, int screenHeight) const {
    switch (ClassifyAspect(screenWidth, screenHeight, kBounds)) {
        case AspectBand::FiveByFour:
            return Camera5x4_value;
        case AspectBand::FourByThree:
            return Camera4x3_value;
        case AspectBand::SixteenByTen:
            return Camera16x10_value;
        case AspectBand::SixteenByNine:
            return Camera16x9_value;
        case AspectBand::None:
            break;
    }
    return 0;
}

void CameraSizeManager::SetCameraSize() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    const World& w = GetWorld();
    const float size = SizeFor(w.ScreenWidth(), w.ScreenHeight());
    // A size that shows nothing (or everything) is a slip in the scene: keep the last one.
    if (std::isfinite(size) && size > 0) camera->OrthographicSize = size;
}

}  // namespace brasvel
