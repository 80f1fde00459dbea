#include "menus/LevelWatchToggle.h"

#include "level/BestReplays.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiText.h"

namespace brasvel {

LevelWatchToggle::SharedFlags& LevelWatchToggle::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void LevelWatchToggle::OnFirstFrame() {
    bool any = false;
    for (int level = FirstLevel; level <= LastLevel && !any; ++level)
        any = BestReplays::Exists(GetWorld().DataDir(), level);
    if (!any) GetEntity().SetActive(false);
}

void LevelWatchToggle::Toggle() {
    SetWatching(!Flags(GetWorld()).Watching);
}

void LevelWatchToggle::OnDisable() {
    SetWatching(false);
}

void LevelWatchToggle::SetWatching(bool watching) {
    Flags(GetWorld()).Watching = watching;
    if (UiText* text = Label ? Label->Get<UiText>() : nullptr)
        text->Text = watching ? "Play" : "Watch";
}

}  // namespace brasvel
