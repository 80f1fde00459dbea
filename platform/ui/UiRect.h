// Screen-space layout of a UI element, against the canvas's reference resolution: anchors
// (fractions of the parent's rectangle), a pivot, a position relative to the anchors and a
// size, in reference pixels. The UI system works out the rectangle on the actual screen.
#pragma once

#include "platform/ClassTable.h"
#include "platform/Component.h"
#include "platform/Math.h"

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
        t.Field("AnchorMin", &UiRect::AnchorMin)
            .Field("AnchorMax", &UiRect::AnchorMax)
            .Field("Pivot", &UiRect::Pivot)
            .Field("Position", &UiRect::Position)
            .Field("Size", &UiRect::Size);
    }

    // Where the element was laid out in the last layout pass.
    const ScreenRect& Screen() const { return screen_; }

  private:
    friend class UiSystem;
    friend class UiLayout;
    ScreenRect screen_;
};

// The root of a UI tree: everything below is laid out in screen space over the world.
class UiCanvas : public Component {
  public:
    Vec2 ReferenceResolution{1280, 720};
    float MatchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height, between: blend
    int SortingOrder = 0;             // canvases draw in this order

    static void Describe(ClassTable<UiCanvas>& t) {
        t.Field("ReferenceResolution", &UiCanvas::ReferenceResolution)
            .Field("MatchWidthOrHeight", &UiCanvas::MatchWidthOrHeight)
            .Field("SortingOrder", &UiCanvas::SortingOrder);
    }

    // Screen pixels per reference pixel, from the last layout pass.
    float ScaleFactor() const { return scale_; }

  protected:
    void OnEnable() override;  // reports to the UI system

  private:
    friend class UiLayout;
    float scale_ = 1;
};

}  // namespace brasvel
