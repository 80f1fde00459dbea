#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

namespace {

bool IsInteractable(Component& control) {
    auto* selectable = dynamic_cast<UiSelectable*>(&control);
    return selectable && selectable->IsInteractable();
}

}  // namespace

void UiSystem::Layout(World& world) {
    layout_.Run(world, world.All<UiCanvas>().ToVector());
}

void UiSystem::BuildOverlay(World& world, DrawList& out, TextRenderer& text, Renderer& renderer) {
    Layout(world);
    brasvel::BuildOverlay(layout_, out, text, renderer);
}

Component* UiSystem::PressedControl(World& world) const {
    if (pressed_.IsNull()) return nullptr;
    Component* c = world.GetComponent(pressed_);
    return c && c->IsLive() && !c->GetEntity().IsDestroying() ? c : nullptr;
}

void UiSystem::SetPressedLook(World& world, bool pressed) {
    Component* c = world.GetComponent(pressed_);
    if (auto* selectable = dynamic_cast<UiSelectable*>(c)) selectable->pressed_ = pressed;
}

void UiSystem::PointerPhase(World& world) {
    const PointerFrame pointer = world.Pointer();
    if (pointer.wentDown) claimed_ = false;
    Route(world, pointer);
    if (!claimed_) return;
    // What began on the UI is the UI's until it is let go, wherever the finger goes and
    // whatever the press did meanwhile (closed the panel it began on, loaded a scene): the
    // world never sees it, so it never draws, never releases the character and never ends a line.
    PointerFrame hidden;
    hidden.position = pointer.position;
    hidden.overUi = true;
    Engine(world).Host().SetPointer(hidden);
    if (pointer.wentUp || !pointer.held) claimed_ = false;
}

void UiSystem::Route(World& world, const PointerFrame& pointer) {
    if (!pointer.wentDown && pressed_.IsNull() && lockedPressed_.IsNull() &&
        scrollPressed_.IsNull() && pointer.wheel == 0)
        return;
    Layout(world);
    if (Scroll(world, pointer)) return;
    auto controlAt = [&](Vec2 p) -> Component* {
        auto hit = layout_.HitTest(p);
        return hit ? layout_.ControlFor(*hit) : nullptr;
    };

    if (pointer.wentDown) {
        if (!pressed_.IsNull()) SetPressedLook(world, false);
        pressed_ = {};
        lockedPressed_ = {};
        if (auto hit = layout_.HitTest(pointer.position)) {
            claimed_ = true;
            Component* control = layout_.ControlFor(*hit);
            if (control && IsInteractable(*control)) {
                pressed_ = control->Id();
            } else if (auto* b = dynamic_cast<UiButton*>(control); b && b->AnswersLockedTaps()) {
                lockedPressed_ = b->Id();
            }
        }
    }
    if (!lockedPressed_.IsNull()) ReleaseLocked(world, pointer);
    if (pressed_.IsNull()) return;

    Component* control = PressedControl(world);
    if (!control || !IsInteractable(*control)) {
        SetPressedLook(world, false);
        pressed_ = {};
        return;
    }
    const bool over = controlAt(pointer.position) == control;
    if (pointer.wentUp || !pointer.held) {
        SetPressedLook(world, false);
        pressed_ = {};
        if (!pointer.wentUp || !over) return;
        if (auto* b = dynamic_cast<UiButton*>(control))
            b->Click();
        else if (auto* t = dynamic_cast<UiToggle*>(control))
            t->Flip();
        return;
    }
    // Held: looks pressed only while the pointer is still over it.
    SetPressedLook(world, over);
}

bool UiSystem::Scroll(World& world, const PointerFrame& pointer) {
    auto viewAt = [&](Vec2 p) -> UiScrollView* {
        auto i = layout_.ScrollViewAt(p);
        return i ? layout_.Elements()[*i].scroll : nullptr;
    };
    if (pointer.wheel != 0) {
        // Each notch adds a glide that covers WheelStep: the integral of its speed.
        if (UiScrollView* view = viewAt(pointer.position))
            view->Fling(view->Velocity() - pointer.wheel * view->WheelStep * view->Friction);
    }
    if (pointer.wentDown) {
        scrollPressed_ = {};
        dragging_ = false;
        dragSpeed_ = 0;
        if (UiScrollView* view = viewAt(pointer.position)) {
            // Between the items too, the press is the list's, not the world's below.
            claimed_ = true;
            scrollPressed_ = view->Id();
            scrollFrom_ = scrollLast_ = pointer.position;
            view->Fling(0);  // a finger on a gliding list stops it
        }
    }
    if (scrollPressed_.IsNull()) return false;
    // Still laid out (live and shown), or the press lets it go.
    auto* view = dynamic_cast<UiScrollView*>(world.GetComponent(scrollPressed_));
    const UiElement* element = nullptr;
    for (size_t i : layout_.ScrollViews())
        if (view && layout_.Elements()[i].scroll == view) element = &layout_.Elements()[i];
    if (!element) {
        scrollPressed_ = {};
        dragging_ = false;
        return false;
    }
    const float scale = std::max(1e-6f, element->canvasScale);
    const bool released = pointer.wentUp || !pointer.held;
    if (!dragging_ && std::fabs(pointer.position.y - scrollFrom_.y) / scale >= view->DragStart) {
        // The press becomes a drag: whatever it began on lets go without a click.
        dragging_ = true;
        if (!pressed_.IsNull()) SetPressedLook(world, false);
        pressed_ = {};
        lockedPressed_ = {};
        scrollLast_ = scrollFrom_;
    }
    if (dragging_) {
        // The content follows the finger; screen y runs down, the offset up the list.
        const float moved = (scrollLast_.y - pointer.position.y) / scale;
        view->SetOffset(view->Offset() + moved);
        const float dt = world.Time().unscaledDeltaTime;
        if (dt > 0) dragSpeed_ = Lerp(dragSpeed_, moved / dt, 0.5f);
        scrollLast_ = pointer.position;
        if (released) view->Fling(dragSpeed_);
    }
    const bool dragged = dragging_;
    if (released) {
        scrollPressed_ = {};
        dragging_ = false;
    }
    return dragged;
}

void UiSystem::ReleaseLocked(World& world, const PointerFrame& pointer) {
    if (!pointer.wentUp && pointer.held) return;
    const ObjectId id = lockedPressed_;
    lockedPressed_ = {};
    if (!pointer.wentUp) return;
    auto* button = dynamic_cast<UiButton*>(world.GetComponent(id));
    // Gone, opened meanwhile or released elsewhere: no answer.
    if (!button || !button->IsLive() || button->GetEntity().IsDestroying() ||
        !button->AnswersLockedTaps())
        return;
    auto hit = layout_.HitTest(pointer.position);
    if (hit && layout_.ControlFor(*hit) == button) button->LockedClick();
}

void UiSystem::LateFrame(World& world) {
    const FrameClock& clock = world.Time();
    // A copy: an animator's keys may switch entities (and other animators) on or off.
    for (Animator* a : world.All<Animator>().ToVector())
        if (a->IsLive()) a->Advance(a->UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    for (size_t i : layout_.ScrollViews())
        if (UiScrollView* view = layout_.Elements()[i].scroll;
            view && view->IsLive() && (scrollPressed_ != view->Id() || !dragging_))
            view->Glide(clock.unscaledDeltaTime);
    Layout(world);
    for (UiToggle* t : layout_.Toggles())
        if (t->IsLive()) t->SyncGraphic();
    for (UiMeshGraphic* g : layout_.MeshGraphics())
        if (g->IsLive() && g->IsDirty()) g->Rebuild();
}

}  // namespace brasvel
