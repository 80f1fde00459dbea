#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

namespace brasvel {

namespace {
// Below this speed (reference pixels a second) a glide has ended.
constexpr float kStopSpeed = 4;
}  // namespace

void UiScrollView::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, max_);
}

void UiScrollView::SetMaxOffset(float max) {
    max_ = std::max(0.0f, max);
    SetOffset(offset_);
}

void UiScrollView::Glide(float dt) {
    if (velocity_ == 0 || dt <= 0) return;
    // The integral of v * e^(-f t) over the step, so the distance does not hang on frame rate.
    const float decay = std::exp(-Friction * dt);
    const float moved = Friction > 0 ? velocity_ * (1 - decay) / Friction : velocity_ * dt;
    velocity_ *= decay;
    const float before = offset_ + moved;
    SetOffset(before);
    if (offset_ != before || std::fabs(velocity_) < kStopSpeed) velocity_ = 0;  // an end
}

}  // namespace brasvel
