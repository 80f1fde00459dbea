// Menu navigation without code: of a list of panels it shows the one a button names and hides
// the others, and the back key (or a back button) goes up one level, to the panel named as
// that panel's parent. While a blocking overlay is shown (the loading panel, a service screen)
// the back key is the overlay's.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class PanelSwitcher : public Behaviour {
  public:
    std::vector<EntityRef> Panels;
    // Per panel, in the order of Panels: the name of the panel that Back shows from it; empty
    // (or missing) means the back key does nothing there.
    std::vector<std::string> BackTo;
    std::vector<EntityRef> BackBlockers;

    static void Describe(ClassTable<PanelSwitcher>& t) {
        t.Field<&PanelSwitcher::Panels>()
            .Field<&PanelSwitcher::BackTo>()
            .Field<&PanelSwitcher::BackBlockers>()
            .Method<&PanelSwitcher::Show>()
            .Method<&PanelSwitcher::Back>();
    }

    void OnFrame() override;

    // Shows the panel of that entity name and hides the other panels; an unknown name changes
    // nothing and is logged.
    void Show(const std::string& panelName);
    // Shows the parent of the first shown panel, if it has one.
    void Back();
    // The first panel that is shown, or none.
    EntityRef Shown() const;
};

}  // namespace brasvel
