#include "platform/scene/HostState.h"

#include <algorithm>
#include <stdexcept>

namespace brasvel {

void HostState::AdvanceClock(float unscaledDelta) {
    const float dt = std::clamp(unscaledDelta, 0.0f, FrameClock::kMaxDelta);
    clock_.frame++;
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
}

void HostState::SetPointer(const PointerFrame& p) {
    pointer_ = p;
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        pointer_.position.x = std::clamp(p.position.x, 0.0f, float(screenWidth_));
        pointer_.position.y = std::clamp(p.position.y, 0.0f, float(screenHeight_));
    }
}

PreferencesStore& HostState::Prefs() const {
    if (!prefs_) throw std::logic_error("no preferences store");
    return *prefs_;
}

}  // namespace brasvel
