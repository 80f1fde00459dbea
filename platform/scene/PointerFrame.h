// The primary pointer as behaviours see it in one frame: mouse and first finger as one.
#pragma once

#include "platform/core/Math.h"

namespace brasvel {

struct PointerFrame {
    bool wentDown = false;  // pressed this frame
    bool held = false;      // down during this frame (also in the frame of the press)
    bool wentUp = false;    // released this frame
    Vec2 position;          // screen pixels, origin top-left, y down
    bool overUi = false;    // the press of this frame went to a UI control (set by the UI)
};

}  // namespace brasvel
