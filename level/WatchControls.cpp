#include "level/WatchControls.h"

#include "level/WatchSession.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

void WatchControls::Show(EntityRef& e, bool shown) {
    if (e && e->ActiveSelf() != shown) e->SetActive(shown);
}

void WatchControls::OnFirstFrame() {
    const bool watching = GetWorld().WatchingTape();
    Show(SkipButton, watching);
    Show(Banner, watching);
}

void WatchControls::OnFrame() {
    World& world = GetWorld();
    if (!world.WatchingTape() || _leaving) return;
    if (world.ViewerBackPressed()) {
        _leaving = true;
        world.SetTimeScale(1);
        world.LoadScene("MainMenu");
        return;
    }
    const PointerFrame& viewer = world.ViewerPointer();
    if (SkipButton && SkipButton->ActiveInHierarchy() && viewer.wentDown)
        if (const auto* rect = SkipButton->Get<UiRect>();
            rect && rect->Screen().Contains(viewer.position))
            Skip();
    // Once the replay has played out, the viewer has the level's own controls (the win panel).
    if (!world.TapeRunning()) Show(SkipButton, false);
}

void WatchControls::WatchBest() {
    WatchSession::WatchBest(GetWorld(), GetWorld().ActiveSceneIndex());
}

void WatchControls::Skip() {
    GetWorld().SkipTape();
}

}  // namespace brasvel
