#include "menus/QuitConfirm.h"

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void QuitConfirm::OnFrame() {
    // The press belongs to what the player saw when pressing: a panel that another behaviour
    // opened with this very press (the back step from the chapters) does not ask as well.
    const bool wasShown = _askFromWasShown;
    _askFromWasShown = AskFrom && AskFrom->ActiveInHierarchy();
    if (!GetWorld().BackPressed()) return;
    if (Panel && Panel->ActiveSelf()) {
        Cancel();
        return;
    }
    for (const EntityRef& b : Blockers)
        if (b && b->ActiveInHierarchy()) return;
    if (wasShown && _askFromWasShown) Ask();
}

void QuitConfirm::Ask() {
    if (Panel) Panel->SetActive(true);
}

void QuitConfirm::Cancel() {
    if (Panel) Panel->SetActive(false);
}

void QuitConfirm::Quit() {
    Log().Write("Quit Game!");
    GetWorld().RequestQuit();
}

}  // namespace brasvel
