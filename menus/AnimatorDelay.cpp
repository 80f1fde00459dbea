#include "menus/AnimatorDelay.h"

namespace brasvel {

void AnimatorDelay::OnFrame() {
    // Asked for once: the animator stays on after that, so more requests would only pile up.
    if (_scheduled) return;
    _scheduled = true;
    Invoke("StartAnimation", InvokeAfterTimeAmount);
}

void AnimatorDelay::StartAnimation() {
    if (Animator* animator = DelayedAnimator.Get()) animator->SetEnabled(true);
}

}  // namespace brasvel
