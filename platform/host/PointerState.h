// The one primary pointer of the game, from the mouse and from the first finger on a touch
// screen, as per-frame edges (went down, went up) and a held state. Scripted input (replays,
// tests) goes through Apply and behaves exactly like the device events.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/PointerSample.h"

union SDL_Event;

namespace brasvel {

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

    // The frame as the game sees it. A frame shows at most one release, and only after its
    // press: a press that follows a release in the same frame (a fast second tap) is shown from
    // the next frame on, so the release finishes what was held and the new press starts clean.
    bool WentDown() const { return Shown().wentDown; }
    bool WentUp() const { return Shown().wentUp; }
    // Down after what the frame shows, or pressed in it (a press and release within one frame
    // still counts as held for that frame).
    bool IsHeld() const { return Shown().held; }
    // Where the frame shows the pointer: where it was let go in a frame that ends in a
    // release, else where it is.
    Vec2 Position() const { return Shown().position; }
    // Down, and where, at this moment (after every event of the frame so far).
    bool IsDown() const { return down_; }
    Vec2 PositionNow() const { return position_; }
    // This frame's presses and releases in the order they happened, each where it happened
    // (what a recording needs to play the frame again).
    std::span<const PointerSample> Changes() const { return changes_; }
    // Wheel notches turned this frame (fractions from precise wheels and touchpads), positive
    // for a scroll towards the top of a list, after the system's scrolling-direction setting.
    float Wheel() const { return wheel_; }

  private:
    enum class Source : uint8_t { None, Mouse, Finger, Script };
    void Press(Source source, Vec2 position);
    void Release(Vec2 position);

    struct View {
        bool wentDown = false, wentUp = false, held = false, downAfter = false;
        Vec2 position;
        size_t shown = 0;  // of the waiting and this frame's changes
    };
    View Shown() const;
    const PointerSample& ChangeAt(size_t i) const;

    Source source_ = Source::None;  // what holds the pointer down
    int64_t touchId_ = 0, fingerId_ = 0;
    bool down_ = false;
    Vec2 position_;
    bool shownDown_ = false;  // down as the last frame showed it
    // Changes a frame could not show yet, shown first in the next one; then this frame's own.
    // Both are kept between frames, so a frame allocates nothing.
    std::vector<PointerSample> waiting_, changes_;
    float wheel_ = 0;
};

}  // namespace brasvel
