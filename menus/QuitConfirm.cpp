#include "menus/QuitConfirm.h"

#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace brasvel {

void QuitConfirm::OnFrame() {
    if (!GetWorld().BackPressed()) return;
    if (Panel && Panel->ActiveSelf()) {
        Cancel();
        return;
    }
    for (const EntityRef& b : Blockers)
        if (b && b->ActiveInHierarchy()) return;
    if (AskFrom && AskFrom->ActiveInHierarchy()) Ask();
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
