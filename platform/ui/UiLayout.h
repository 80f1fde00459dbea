// One layout pass over the UI: every live root canvas (by SortingOrder, then creation order)
// and its active descendants, depth first, in drawing order. Each element gets its rectangle
// in its parent's space and the transform from there to overlay pixels; each UiRect gets its
// screen rectangle. Also answers which element a screen point hits, topmost first. Which UI
// parts an entity has is remembered between passes until its component list changes, so a
// pass does no type tests for entities that did not change.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

class Entity;
class UiButton;
class UiCanvas;
class UiImage;
class UiFlow;
class UiMeshGraphic;
class UiScrollView;
class UiText;
class UiToggle;
class World;

struct UiElement {
    Entity* entity = nullptr;  // valid until entities are next destroyed
    UiCanvas* canvas = nullptr;
    int parent = -1;  // index of the parent element; -1 for a canvas root
    // The element's rectangle in its own space (reference pixels, y up): the parent's space
    // before this element's scale and rotation about its pivot.
    Vec2 min, size;
    Vec2 pivot;          // the pivot point, in the same space
    Affine2D toOverlay;  // own space -> overlay pixels (origin bottom-left, y up)
    ScreenRect screen;   // bounding box on screen (origin top-left, y down)
    // Inside a scroll view: only this part of the screen shows the element or takes presses.
    bool clipped = false;
    ScreenRect clip;
    float canvasScale = 1;  // screen pixels per reference pixel
    // The UI components on the entity, when live.
    UiImage* image = nullptr;
    UiText* text = nullptr;
    UiButton* button = nullptr;
    UiToggle* toggle = nullptr;
    UiMeshGraphic* mesh = nullptr;
    UiScrollView* scroll = nullptr;

    // Maps a point given relative to the pivot (a mesh vertex) to overlay pixels.
    Vec2 PivotToOverlay(Vec2 p) const { return toOverlay.Apply(pivot + p); }
    // Whether the element catches presses: a raycast image, text or mesh, or a live control
    // that is interactable.
    bool IsRaycastTarget() const;
};

class UiLayout {
  public:
    // Screen pixels per reference pixel: 2 to the power of the blend (by `match`) of the log2
    // width and height ratios, so a canvas matched halfway keeps a constant area ratio.
    static float CanvasScale(Vec2 reference, float match, int screenWidth, int screenHeight);
    // Screen pixels per reference pixel by the shorter sides of both.
    static float ShorterSideScale(Vec2 reference, int screenWidth, int screenHeight);

    // Lays out the canvases found among every entity of the world.
    void Run(World& world);
    // Lays out the root canvases among `candidates` (the UI system's tracked canvases), so the
    // world's other entities are never visited.
    void Run(World& world, const std::vector<UiCanvas*>& candidates);
    const std::vector<UiElement>& Elements() const { return elements_; }
    // Live toggles and mesh graphics laid out by the last pass.
    const std::vector<UiToggle*>& Toggles() const { return toggles_; }
    const std::vector<UiMeshGraphic*>& MeshGraphics() const { return meshes_; }
    // Element indices of the live scroll views laid out by the last pass.
    const std::vector<size_t>& ScrollViews() const { return scrollViews_; }
    int ScreenHeight() const { return screenHeight_; }

    // The topmost raycast target under a screen point (pixels, y down), as an element index.
    std::optional<size_t> HitTest(Vec2 screenPoint) const;
    // The innermost scroll view under a screen point, as an element index.
    std::optional<size_t> ScrollViewAt(Vec2 screenPoint) const;
    // The control that handles a press on element `i`: the nearest live button or toggle on
    // it or its ancestors. Null when there is none.
    Component* ControlFor(size_t i) const;

  private:
    // The UI components of one entity, found by type once per change of its component list.
    struct Parts {
        ObjectId entity;
        std::vector<ObjectId> components;  // the list they were found in
        UiRect* rect = nullptr;
        UiCanvas* canvas = nullptr;
        UiImage* image = nullptr;
        UiText* text = nullptr;
        UiButton* button = nullptr;
        UiToggle* toggle = nullptr;
        UiMeshGraphic* mesh = nullptr;
        UiSafeArea* safeArea = nullptr;
        UiFitInside* fit = nullptr;
        UiFlow* flow = nullptr;
        UiScrollView* scroll = nullptr;
    };
    // Where a flow puts one child: its size and its centre, from the flow's top-left corner
    // (x right, y down).
    struct FlowSlot {
        Vec2 size, centre;
    };
    Parts& PartsOf(Entity& entity);
    // A live canvas on a shown entity with no live canvas above it.
    bool IsRoot(UiCanvas& canvas);
    void Place(World& world);
    void AddTree(Entity& entity, UiCanvas& canvas, int parent);
    // What a placed child's finish needs of its parts.
    struct Fitting {
        UiRect* rect = nullptr;  // null for a safe area, whose own rect is ignored
        UiFitInside* fit = nullptr;
    };
    // Places a child of element `index` in its parent's space by its UiRect (or over the
    // whole parent), into `el`.
    Fitting PlaceChild(Entity& child, int index, UiElement& el);
    // Its scale, turn and screen rectangle.
    void Finish(UiElement& el, const Fitting& fitting);
    // The slots of a flow's shown children at `width`, and the flow's height.
    float MeasureFlow(Entity& entity, const UiFlow& flow, float width,
                      std::vector<FlowSlot>* slots);
    bool Contains(const UiElement& e, Vec2 overlayPoint) const;

    std::vector<UiElement> elements_;
    std::vector<std::pair<UiCanvas*, Entity*>> roots_;
    std::vector<UiToggle*> toggles_;
    std::vector<UiMeshGraphic*> meshes_;
    std::vector<size_t> scrollViews_;
    // By entity slot. An entry counts only while its entity id and component ids still match,
    // so entries of destroyed entities are never read.
    std::vector<Parts> parts_;
    int screenHeight_ = 0;
    Vec2 safeMin_, safeMax_;  // the safe area of the canvas being placed, in its space
};

}  // namespace brasvel
