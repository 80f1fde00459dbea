// Screen-space layout of a UI element, against the canvas's reference resolution: anchors
// (fractions of the parent's rectangle), a pivot, a position relative to the anchors and a
// size, in reference pixels. The UI system works out the rectangle on the actual screen.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left, y down
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

class UiRect : public Component {
  public:
    Vec2 AnchorMin{0.5f, 0.5f};  // (0, 0) bottom-left of the parent, (1, 1) top-right
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 Position;        // pivot's offset from the anchor point, reference pixels, y up
    Vec2 Size{100, 100};  // added to the anchors' span, reference pixels

    static void Describe(ClassTable<UiRect>& t) {
        t.Field<&UiRect::AnchorMin>()
            .Field<&UiRect::AnchorMax>()
            .Field<&UiRect::Pivot>()
            .Field<&UiRect::Position>()
            .Field<&UiRect::Size>();
    }

    // Where the element was laid out in the last layout pass.
    const ScreenRect& Screen() const { return screen_; }

  private:
    friend class UiSystem;
    friend class UiLayout;
    ScreenRect screen_;
};

// The root of a UI tree: everything below is laid out in screen space over the world.
class UiCanvas final : public Component {
  public:
    Vec2 ReferenceResolution{1280, 720};
    float MatchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height, between: blend
    // Scale by the screen's shorter side against the reference's shorter side instead, so a
    // reference pixel is as big on a wide phone, a tablet and a portrait screen alike.
    bool MatchShorterSide = false;
    int SortingOrder = 0;  // canvases draw in this order

    static void Describe(ClassTable<UiCanvas>& t) {
        t.Field<&UiCanvas::ReferenceResolution>()
            .Field<&UiCanvas::MatchWidthOrHeight>()
            .Field<&UiCanvas::MatchShorterSide>()
            .Field<&UiCanvas::SortingOrder>();
    }

    // Screen pixels per reference pixel, from the last layout pass.
    float ScaleFactor() const { return scale_; }

  private:
    friend class UiLayout;
    float scale_ = 1;
};

// The part of its parent that the screen's safe area covers (the World's insets, in pixels,
// kept clear of notches and rounded corners). Controls go below it; backgrounds stay outside
// it so they reach the edges. Its own UiRect, if any, is ignored.
class UiSafeArea : public Component {};

// Shrinks the element uniformly about its pivot, when its rectangle would not fit inside its
// parent's (less `Margin` reference pixels on each side), so a panel laid out for a landscape
// screen stays whole on a portrait one. It never grows the element.
class UiFitInside : public Component {
  public:
    float Margin = 0;
    static void Describe(ClassTable<UiFitInside>& t) { t.Field<&UiFitInside::Margin>(); }
};

}  // namespace brasvel
