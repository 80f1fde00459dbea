#include "economy/NotEnoughCoinsNotice.h"

#include <string>

#include "platform/scene/Entity.h"

namespace brasvel {

void NotEnoughCoinsNotice::Show(const EntityRef& panel, int price, int balance) {
    Entity* shown = panel.Get();
    if (!shown) return;
    if (auto* notice = shown->Get<NotEnoughCoinsNotice>())
        if (UiText* message = notice->Message.Get()) {
            const int needed = price - balance;
            message->Text = "You need " + std::to_string(needed) + " more coin" +
                            (needed == 1 ? "" : "s") + ".";
        }
    shown->SetActive(true);
}

}  // namespace brasvel
