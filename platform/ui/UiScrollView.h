// Scrolls its children (the content, usually one flow anchored to its top) up and down
// inside its rectangle: dragged by the pointer, turned by the wheel, gliding on after a fling
// and slowing to a stop, never past either end. Nothing of the content is drawn or pressed
// outside the rectangle. A press that turns into a drag belongs to the scroll view, never to
// the control it began on.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class UiScrollView final : public Component {
  public:
    float WheelStep = 90;  // reference pixels per wheel notch, covered in a short glide
    float Friction = 5;    // how fast a glide slows: its speed falls by e every 1/Friction s
    float DragStart = 12;  // pointer travel, reference pixels, that makes a press a drag

    static void Describe(ClassTable<UiScrollView>& t) {
        t.Field<&UiScrollView::WheelStep>()
            .Field<&UiScrollView::Friction>()
            .Field<&UiScrollView::DragStart>();
    }

    // How far the content is scrolled up from its top, reference pixels, 0 to MaxOffset.
    float Offset() const { return offset_; }
    // How far it can go: the content's height beyond the view's, from the last layout.
    float MaxOffset() const { return max_; }
    float Velocity() const { return velocity_; }
    void SetOffset(float offset);
    // A push of the glide's speed, reference pixels a second (positive scrolls down the list).
    void Fling(float velocity) { velocity_ = velocity; }
    // Moves the glide on by `dt` seconds of unscaled time.
    void Glide(float dt);

  private:
    friend class UiLayout;
    friend class UiSystem;
    void SetMaxOffset(float max);

    float offset_ = 0;
    float max_ = 0;
    float velocity_ = 0;
};

}  // namespace brasvel
