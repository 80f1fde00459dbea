// The one primary pointer of the game, from the mouse and from the first finger on a touch
// screen, as per-frame edges (went down, went up) and a held state. Scripted input (replays,
// tests) goes through Apply and behaves exactly like the device events.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

union SDL_Event;

namespace brasvel {

enum class PointerPhase : uint8_t { Down, Held, Up };

struct PointerSample {
    PointerPhase phase = PointerPhase::Held;
    Vec2 position;  // pixels, origin top-left, y down
    constexpr bool operator==(const PointerSample&) const = default;
};

class PointerState {
  public:
    // Call before the frame's events: clears the edges of the previous frame.
    void BeginFrame();
    // Mouse (left button) and touch events. Touch coordinates are fractions of the window,
    // scaled by the window size given; mouse coordinates are used as they come. A second
    // finger is ignored while the first is down, and the mouse events that SDL makes from
    // touches (and the touches it makes from the mouse) are dropped so nothing counts twice.
    // Losing focus or going to the background releases a held pointer.
    void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
    // Down presses (if not already down), Up releases (if down), Held only moves.
    void Apply(const PointerSample& sample);

    bool WentDown() const { return wentDown_; }
    bool WentUp() const { return wentUp_; }
    // Down now, or pressed during this frame (a press and release within one frame still
    // counts as held for that frame).
    bool IsHeld() const { return down_ || wentDown_; }
    Vec2 Position() const { return position_; }

  private:
    enum class Source : uint8_t { None, Mouse, Finger, Script };
    void Press(Source source, Vec2 position);
    void Release(Vec2 position);

    Source source_ = Source::None;  // what holds the pointer down
    int64_t touchId_ = 0, fingerId_ = 0;
    bool down_ = false, wentDown_ = false, wentUp_ = false;
    Vec2 position_;
};

}  // namespace brasvel
