#include "menus/WatchReplayButton.h"

#include "level/BestReplays.h"
#include "level/WatchSession.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void WatchReplayButton::OnFirstFrame() {
    if (!BestReplays::Exists(GetWorld().DataDir(), Level)) GetEntity().SetActive(false);
}

void WatchReplayButton::Watch() {
    WatchSession::WatchBest(GetWorld(), Level);
}

}  // namespace brasvel
