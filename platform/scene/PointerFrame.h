// The primary pointer as behaviours see it in one frame: mouse and first finger as one.
#pragma once

#include "platform/core/Math.h"

namespace brasvel {

struct PointerFrame {
    bool wentDown = false;  // pressed this frame
    bool held = false;      // down during this frame (also in the frame of the press)
    bool wentUp = false;    // released this frame
    Vec2 position;          // screen pixels, origin top-left, y down
    // The press held in this frame began on a UI element, which owns it until its release
    // (set by the UI system): the world then sees no press, hold or release of it, only this.
    bool overUi = false;
    float wheel = 0;  // wheel notches turned this frame, positive towards the top of a list
};

}  // namespace brasvel
