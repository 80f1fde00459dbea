#include "menus/PanelSwitcher.h"

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void PanelSwitcher::OnFrame() {
    if (!GetWorld().BackPressed()) return;
    for (const EntityRef& blocker : BackBlockers)
        if (blocker && blocker->ActiveInHierarchy()) return;
    Back();
}

void PanelSwitcher::Show(const std::string& panelName) {
    const EntityRef* target = nullptr;
    for (const EntityRef& panel : Panels)
        if (panel && panel->Name() == panelName) {
            target = &panel;
            break;
        }
    if (!target) {
        Log().Write("PanelSwitcher: no panel named ", panelName);
        return;
    }
    // The others hidden first, then the target shown: a panel listed twice still ends up shown.
    for (const EntityRef& panel : Panels)
        if (panel && &panel != target) panel->SetActive(false);
    (*target)->SetActive(true);
}

void PanelSwitcher::Back() {
    for (size_t i = 0; i < Panels.size(); ++i) {
        if (!Panels[i] || !Panels[i]->ActiveSelf()) continue;
        if (i < BackTo.size() && !BackTo[i].empty()) Show(BackTo[i]);
        return;
    }
}

EntityRef PanelSwitcher::Shown() const {
    for (const EntityRef& panel : Panels)
        if (panel && panel->ActiveSelf()) return panel;
    return {};
}

}  // namespace brasvel
