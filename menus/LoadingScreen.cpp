#include "menus/LoadingScreen.h"

#include <stdexcept>

#include "platform/Entity.h"
#include "platform/FrameClock.h"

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
        // the image clamps the overshoot to 0..1. A paused frame adds nothing (and must not
        // divide 0 by 0 when the time left is exactly 0).
        if (ProgressImage && dt != 0)
            ProgressImage->SetFillAmount(ProgressImage->FillAmount() + dt / remaining);
        co_await NextFrame();
    } while (remaining >= 0);
    if (!LoadingPanel) throw std::runtime_error("LoadingPanel is not set");
    LoadingPanel->SetActive(false);
}

}  // namespace brasvel
