// One pointer event as the game's input and its replays see it: a phase and a position in
// pixels.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace brasvel {

enum class PointerPhase : uint8_t { Down, Held, Up };

struct PointerSample {
    PointerPhase phase = PointerPhase::Held;
    Vec2 position;  // pixels, origin top-left, y down
    constexpr bool operator==(const PointerSample&) const = default;
};

}  // namespace brasvel
