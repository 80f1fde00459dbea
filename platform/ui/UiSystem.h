// The UI system: lays out every canvas for the current screen, gives presses over UI controls
// to them before the world's entities see the pointer, clicks buttons and toggles on release,
// steps the animators and has dirty mesh graphics rebuilt. Drawing is BuildOverlay's job.
// It finds canvases and animators in the World's live lists, so a frame never walks the
// world's other entities (the pieces of a drawn line).
#pragma once

#include <vector>

#include "platform/core/Ids.h"
#include "platform/render/OverlayLayer.h"
#include "platform/scene/PointerFrame.h"
#include "platform/scene/System.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiOverlay.h"

namespace brasvel {

class UiSystem : public System, public OverlayLayer {
  public:
    // Before the physics system's pointer phase, which skips presses the UI took.
    int Order() const override { return -100; }

    // A press that begins over a raycast target is the UI's until its release: it presses the
    // control under it, and every frame of it, the release's included, reaches the world only
    // as a pointer frame marked over the UI with no press, hold or release. A release over the
    // same control (still live and interactable) clicks it. Clicks run here, never inside a
    // physics step. Lays out first whenever the pointer went down or a press is held. A tap on
    // a closed button that answers locked taps runs its OnLockedClick bindings the same way
    // (it never looks pressed).
    // A press over a scroll view that travels further than its DragStart drags the list
    // instead: the control it began on lets go without a click. The wheel scrolls the list
    // under the pointer.
    void PointerPhase(World& world) override;
    // Animators (scaled or unscaled time), scroll views' glides (unscaled: a paused game's
    // lists still move), layout, toggle graphics, then mesh rebuilds.
    void LateFrame(World& world) override;
    void SceneLoaded(World& world) override { Layout(world); }

    // Lays out every canvas now (after a change of screen size, or in tests).
    void Layout(World& world);
    const UiLayout& LastLayout() const { return layout_; }
    // The overlay of the live UI, laid out afresh (see UiOverlay.h).
    void BuildOverlay(World& world, DrawList& out, TextRenderer& text, Renderer& renderer) override;
    // The control (button or toggle) a held press began on, if it is still there.
    Component* PressedControl(World& world) const;

  private:
    // Presses, drags and clicks the controls for this frame's pointer.
    void Route(World& world, const PointerFrame& pointer);
    void SetPressedLook(World& world, bool pressed);

    UiLayout layout_;
    // A closed button the held press began on; it answers only a release over it.
    void ReleaseLocked(World& world, const PointerFrame& pointer);
    // The scroll view part of a pointer frame; true while a drag holds the pointer.
    bool Scroll(World& world, const PointerFrame& pointer);

    ObjectId pressed_;
    ObjectId lockedPressed_;
    bool claimed_ = false;  // the press held now began on a raycast target
    // The scroll view a held press began over, where it was, and whether it became a drag.
    ObjectId scrollPressed_;
    Vec2 scrollFrom_, scrollLast_;
    bool dragging_ = false;
    float dragSpeed_ = 0;  // reference pixels a second, smoothed over the last frames
};

}  // namespace brasvel
