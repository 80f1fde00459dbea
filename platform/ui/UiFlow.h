// Lays its shown children out in rows, left to right, as many as fit its width, each row
// centred, and takes the height of its rows, so a list of cards wraps into more rows on a
// narrow screen instead of leaving it. A child stretched across (anchors 0 and 1 in x) takes
// a row of its own at the flow's inner width: flows of flows stack their wrapped rows.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class UiFlow final : public Component {
  public:
    Vec2 Spacing{20, 20};  // between neighbours and between rows, reference pixels
    float Padding = 0;     // kept clear around the rows
    bool Column = false;   // every child on a row of its own: a centred column

    static void Describe(ClassTable<UiFlow>& t) {
        t.Field<&UiFlow::Spacing>().Field<&UiFlow::Padding>().Field<&UiFlow::Column>();
    }
};

}  // namespace brasvel
