#include "menus/LevelWatchToggle.h"

#include "level/BestReplays.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/Sharing.h"
#include "platform/ui/UiText.h"

namespace brasvel {

LevelWatchToggle::SharedFlags& LevelWatchToggle::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void LevelWatchToggle::OnFirstFrame() {
    bool any = false;
    for (int level = FirstLevel; level <= LastLevel && !any; ++level)
        any = BestReplays::Exists(GetWorld().DataDir(), level);
    if (!any) {
        GetEntity().SetActive(false);
        return;
    }
    const Sharing* sharing = GetWorld().Context().Find<Sharing>();
    _word = !Export ? "Watch" : sharing && sharing->PageAddress() ? "Share" : "Export";
    OnFrame();
}

void LevelWatchToggle::OnFrame() {
    if (UiText* text = Label ? Label->Get<UiText>() : nullptr) {
        const char* word = Mode() ? "Play" : _word.c_str();
        if (text->Text != word) text->Text = word;
    }
}

bool& LevelWatchToggle::Mode() {
    SharedFlags& flags = Flags(GetWorld());
    return Export ? flags.Exporting : flags.Watching;
}

void LevelWatchToggle::Toggle() {
    SetOn(!Mode());
}

void LevelWatchToggle::OnDisable() {
    SetOn(false);
}

void LevelWatchToggle::SetOn(bool on) {
    SharedFlags& flags = Flags(GetWorld());
    if (on) flags = {};  // one mode at a time
    Mode() = on;
    OnFrame();
}

}  // namespace brasvel
