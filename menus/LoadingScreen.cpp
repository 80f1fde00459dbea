#include "menus/LoadingScreen.h"

#include <stdexcept>

#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"

namespace brasvel {

void LoadingScreen::OnFirstFrame() {
    StartTask(WaitForLoadingBar());
}

Task LoadingScreen::WaitForLoadingBar() {
    float remaining = kLoadingSeconds;
    do {
        const float dt = Time().deltaTime;
        remaining -= dt;
        // Divides by the time left rather than the total, so the bar speeds up towards the end;
        // the image clamps the overshoot to 0..1. A paused frame adds nothing. Once the time is
        // up the bar shows full: dividing by a time left of 0 or below would empty it for the
        // last frame before the panel hides.
        if (ProgressImage && dt != 0)
            ProgressImage->SetFillAmount(
                remaining > 0 ? ProgressImage->FillAmount() + dt / remaining : 1.0f);
        co_await NextFrame();
    } while (remaining >= 0);
    if (!LoadingPanel) throw std::runtime_error("LoadingPanel is not set");
    LoadingPanel->SetActive(false);
}

}  // namespace brasvel
