// The not-enough-coins panel's message: a shop that cannot sell says how many more coins the
// purchase needs, so the player knows whether one video's reward would be enough.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class NotEnoughCoinsNotice : public Behaviour {
  public:
    Ref<UiText> Message;

    static void Describe(ClassTable<NotEnoughCoinsNotice>& t) {
        t.Field<&NotEnoughCoinsNotice::Message>();
    }

    // Shows `panel`, telling the shortfall when the panel carries a notice.
    static void Show(const EntityRef& panel, int price, int balance);
};

}  // namespace brasvel
