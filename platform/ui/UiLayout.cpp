#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFlow.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

template <class T>
T* Live(T* c) {
    return c && c->IsLive() ? c : nullptr;
}

template <class T>
void Classify(Component* c, T*& slot) {
    if (!slot) slot = dynamic_cast<T*>(c);
}

bool Shown(const Entity* e) {
    return e && e->ActiveInHierarchy() && !e->IsDestroying();
}

}  // namespace

bool UiElement::IsRaycastTarget() const {
    return (image && image->RaycastTarget) || (mesh && mesh->RaycastTarget) ||
           (text && text->RaycastTarget) ||
           (button && (button->IsInteractable() || button->AnswersLockedTaps())) ||
           (toggle && toggle->IsInteractable());
}

float UiLayout::CanvasScale(Vec2 reference, float match, int screenWidth, int screenHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float byWidth = std::log2(float(screenWidth) / reference.x);
    const float byHeight = std::log2(float(screenHeight) / reference.y);
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}

float UiLayout::ShorterSideScale(Vec2 reference, int screenWidth, int screenHeight) {
    const float ref = std::min(reference.x, reference.y);
    const int screen = std::min(screenWidth, screenHeight);
    if (ref <= 0 || screen <= 0) return 1;
    return float(screen) / ref;
}

UiLayout::Parts& UiLayout::PartsOf(Entity& entity) {
    const ObjectId id = entity.Id();
    if (parts_.size() <= id.index) parts_.resize(id.index + 1);
    Parts& p = parts_[id.index];
    const auto& list = entity.Components();
    bool same = p.entity == id && p.components.size() == list.size();
    for (size_t i = 0; same && i < list.size(); ++i) same = p.components[i] == list[i]->Id();
    if (same) return p;
    p = Parts{};
    p.entity = id;
    for (auto& owned : list) {
        Component* c = owned.get();
        p.components.push_back(c->Id());
        Classify(c, p.rect);
        Classify(c, p.canvas);
        Classify(c, p.image);
        Classify(c, p.text);
        Classify(c, p.button);
        Classify(c, p.toggle);
        Classify(c, p.mesh);
        Classify(c, p.safeArea);
        Classify(c, p.fit);
        Classify(c, p.flow);
        Classify(c, p.scroll);
    }
    return p;
}

bool UiLayout::IsRoot(UiCanvas& canvas) {
    Entity& e = canvas.GetEntity();
    if (!canvas.IsLive() || !Shown(&e) || Live(PartsOf(e).canvas) != &canvas) return false;
    // Nested canvases lay out as ordinary elements of the canvas they sit in.
    for (Entity* a = e.Parent().Get(); a; a = a->Parent().Get())
        if (Live(PartsOf(*a).canvas)) return false;
    return true;
}

void UiLayout::Run(World& world) {
    Run(world, world.All<UiCanvas>().ToVector());
}

void UiLayout::Run(World& world, const std::vector<UiCanvas*>& candidates) {
    roots_.clear();
    for (UiCanvas* canvas : candidates)
        if (IsRoot(*canvas)) roots_.push_back({canvas, &canvas->GetEntity()});
    Place(world);
}

void UiLayout::Place(World& world) {
    elements_.clear();
    toggles_.clear();
    meshes_.clear();
    scrollViews_.clear();
    std::stable_sort(roots_.begin(), roots_.end(), [](auto& a, auto& b) {
        return a.first->SortingOrder < b.first->SortingOrder;
    });
    const int w = world.ScreenWidth(), h = world.ScreenHeight();
    screenHeight_ = h;
    if (w <= 0 || h <= 0) return;

    for (auto& [canvas, entity] : roots_) {
        const float s =
            canvas->MatchShorterSide
                ? ShorterSideScale(canvas->ReferenceResolution, w, h)
                : CanvasScale(canvas->ReferenceResolution, canvas->MatchWidthOrHeight, w, h);
        canvas->scale_ = s;
        UiElement root;
        root.entity = entity;
        root.canvas = canvas;
        root.size = {float(w) / s, float(h) / s};
        root.pivot = root.size * 0.5f;
        root.toOverlay = Affine2D::TRS({}, 0, {s, s});
        root.screen = {0, 0, float(w), float(h)};
        root.canvasScale = s;
        const World::Insets& inset = world.SafeInsets();
        safeMin_ = Vec2{inset.left, inset.bottom} * (1.0f / s);
        safeMax_ = root.size - Vec2{inset.right, inset.top} * (1.0f / s);
        const int index = static_cast<int>(elements_.size());
        elements_.push_back(root);
        if (UiRect* r = PartsOf(*entity).rect) r->screen_ = root.screen;
        AddTree(*entity, *canvas, index);
    }
}

void UiLayout::AddTree(Entity& entity, UiCanvas& canvas, int index) {
    UiFlow* flow = nullptr;
    UiScrollView* scroll = nullptr;
    {
        // Components first; `elements_` may grow below, so no reference is kept across it.
        const Parts& p = PartsOf(entity);
        UiElement& el = elements_[index];
        el.image = Live(p.image);
        el.text = Live(p.text);
        el.button = Live(p.button);
        el.toggle = Live(p.toggle);
        el.mesh = Live(p.mesh);
        el.scroll = scroll = Live(p.scroll);
        flow = Live(p.flow);
        if (el.toggle) toggles_.push_back(el.toggle);
        if (el.mesh) meshes_.push_back(el.mesh);
        if (el.scroll) scrollViews_.push_back(size_t(index));
    }
    World& world = entity.GetWorld();
    if (!flow && !scroll) {
        // Each child where its own rectangle puts it, one after the other.
        for (ObjectId id : entity.Children()) {
            Entity* child = world.GetEntity(id);
            if (!Shown(child)) continue;
            // Built in place: a layout pass copies no element.
            elements_.emplace_back();
            const size_t at = elements_.size() - 1;
            const Fitting fitting = PlaceChild(*child, index, elements_[at]);
            Finish(elements_[at], fitting);
            AddTree(*child, canvas, static_cast<int>(at));
        }
        return;
    }
    // A flow or a scroll view moves its children once it has seen them all.
    std::vector<std::pair<UiElement, Fitting>> children;
    for (ObjectId id : entity.Children()) {
        Entity* child = world.GetEntity(id);
        if (!Shown(child)) continue;
        auto& [el, fitting] = children.emplace_back();
        fitting = PlaceChild(*child, index, el);
    }
    if (flow) {
        // The flow's slots replace the children's own anchors and positions.
        const UiElement& parent = elements_[index];
        std::vector<FlowSlot> slots;
        MeasureFlow(entity, *flow, parent.size.x, &slots);
        const Vec2 topLeft{parent.min.x, parent.min.y + parent.size.y};
        size_t next = 0;
        for (auto& [el, fitting] : children) {
            // The same children MeasureFlow gave slots to.
            const UiRect* rect = fitting.rect;
            if (!rect || next >= slots.size()) continue;
            const FlowSlot& slot = slots[next++];
            el.size = slot.size;
            el.min = topLeft + Vec2{slot.centre.x, -slot.centre.y} - slot.size * 0.5f;
            el.pivot = el.min + Mul(rect->Pivot, el.size);
        }
    }
    if (scroll) {
        // How far the content reaches below the view's top, then the shift by the offset.
        const UiElement& view = elements_[index];
        const float top = view.min.y + view.size.y;
        float reach = 0;
        for (const auto& [el, fitting] : children) reach = std::max(reach, top - el.min.y);
        scroll->SetMaxOffset(reach - view.size.y);
        for (auto& [el, fitting] : children) {
            el.min.y += scroll->Offset();
            el.pivot.y += scroll->Offset();
        }
    }
    for (auto& [el, fitting] : children) {
        Finish(el, fitting);
        const int childIndex = static_cast<int>(elements_.size());
        elements_.push_back(el);
        AddTree(*el.entity, canvas, childIndex);
    }
}

UiLayout::Fitting UiLayout::PlaceChild(Entity& child, int index, UiElement& el) {
    const UiElement& parent = elements_[index];
    // An entity without a UiRect fills its parent's rectangle.
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position, sizeDelta;
    // Copied out: measuring a flow looks up its children's parts, which may move the table.
    const Parts& found = PartsOf(child);
    const auto safeArea = found.safeArea;
    const auto flowPart = found.flow;
    const auto fit = found.fit;
    UiRect* rect = safeArea ? nullptr : found.rect;
    if (rect) {
        anchorMin = rect->AnchorMin;
        anchorMax = rect->AnchorMax;
        pivot = rect->Pivot;
        position = rect->Position;
        sizeDelta = rect->Size;
    }
    const Vec2 a0 = parent.min + Mul(anchorMin, parent.size);
    const Vec2 a1 = parent.min + Mul(anchorMax, parent.size);
    el.entity = &child;
    el.canvas = parent.canvas;
    el.parent = index;
    el.canvasScale = parent.canvasScale;
    el.size = (a1 - a0) + sizeDelta;
    el.pivot = a0 + Mul(a1 - a0, pivot) + position;
    if (UiFlow* flow = Live(flowPart)) {
        // A flow is as tall as its rows at its width; its pivot stays where the rect puts it.
        el.size.y = MeasureFlow(child, *flow, el.size.x, nullptr);
    }
    el.min = el.pivot - Mul(pivot, el.size);
    if (safeArea) {
        // The parent's rectangle, less what lies outside the canvas's safe area.
        const Vec2 lo{std::max(parent.min.x, safeMin_.x), std::max(parent.min.y, safeMin_.y)};
        const Vec2 hi{std::min(parent.min.x + parent.size.x, safeMax_.x),
                      std::min(parent.min.y + parent.size.y, safeMax_.y)};
        el.min = lo;
        el.size = {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
        el.pivot = el.min + el.size * 0.5f;
    }
    if (parent.scroll || parent.clipped) {
        // Inside a scroll view: what shows is what lies inside it (and inside any outer one).
        ScreenRect c = parent.scroll ? parent.screen : parent.clip;
        if (parent.scroll && parent.clipped) {
            const float x0 = std::max(c.x, parent.clip.x), y0 = std::max(c.y, parent.clip.y);
            const float x1 = std::min(c.x + c.w, parent.clip.x + parent.clip.w);
            const float y1 = std::min(c.y + c.h, parent.clip.y + parent.clip.h);
            c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        el.clipped = true;
        el.clip = c;
    }
    return {rect, fit};
}

void UiLayout::Finish(UiElement& el, const Fitting& fitting) {
    const UiElement& parent = elements_[el.parent];
    // Scale and turn about the pivot; children inherit both.
    Vec3 scale = el.entity->LocalScale();
    if (const UiFitInside* fit = fitting.fit;
        fit && fit->IsLive() && el.size.x > 0 && el.size.y > 0) {
        const Vec2 room = parent.size - Vec2{2 * fit->Margin, 2 * fit->Margin};
        const float f = std::min(
            {1.0f, std::max(0.0f, room.x) / el.size.x, std::max(0.0f, room.y) / el.size.y});
        scale.x *= f;
        scale.y *= f;
    }
    const float turn = el.entity->LocalRotation().z;
    if (turn == 0 && scale.x == 1 && scale.y == 1) {
        el.toOverlay = parent.toOverlay;
    } else {
        const Affine2D local =
            Affine2D::TRS(el.pivot, turn, {scale.x, scale.y}) * Affine2D::TRS(-el.pivot, 0);
        el.toOverlay = parent.toOverlay * local;
    }

    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c :
         {el.min, el.min + Vec2{el.size.x, 0}, el.min + el.size, el.min + Vec2{0, el.size.y}}) {
        const Vec2 p = el.toOverlay.Apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    el.screen = {x0, float(screenHeight_) - y1, x1 - x0, y1 - y0};
    if (fitting.rect) fitting.rect->screen_ = el.screen;
}

float UiLayout::MeasureFlow(Entity& entity, const UiFlow& flow, float width,
                            std::vector<FlowSlot>* slots) {
    const float inner = std::max(0.0f, width - 2 * flow.Padding);
    struct Item {
        Vec2 size;
        bool wholeRow;
    };
    std::vector<Item> items;
    World& world = entity.GetWorld();
    for (ObjectId id : entity.Children()) {
        Entity* child = world.GetEntity(id);
        if (!Shown(child)) continue;
        const Parts& p = PartsOf(*child);
        if (!p.rect || p.safeArea) continue;
        const UiRect& r = *p.rect;
        const bool across = r.AnchorMin.x == 0 && r.AnchorMax.x == 1;
        Vec2 size = r.Size;
        if (across) size.x = inner + r.Size.x;
        if (UiFlow* inside = Live(p.flow)) size.y = MeasureFlow(*child, *inside, size.x, nullptr);
        items.push_back({{std::max(0.0f, size.x), std::max(0.0f, size.y)}, across || flow.Column});
    }
    // Rows: [first, last) item ranges, each with its width and height.
    float y = flow.Padding, height = 2 * flow.Padding;
    for (size_t first = 0; first < items.size();) {
        size_t last = first + 1;
        float rowWidth = items[first].size.x, rowHeight = items[first].size.y;
        while (!items[first].wholeRow && last < items.size() && !items[last].wholeRow &&
               rowWidth + flow.Spacing.x + items[last].size.x <= inner + 0.01f) {
            rowWidth += flow.Spacing.x + items[last].size.x;
            rowHeight = std::max(rowHeight, items[last].size.y);
            ++last;
        }
        if (slots) {
            float x = flow.Padding + (inner - rowWidth) * 0.5f;
            for (size_t i = first; i < last; ++i) {
                slots->push_back(
                    {items[i].size, {x + items[i].size.x * 0.5f, y + rowHeight * 0.5f}});
                x += items[i].size.x + flow.Spacing.x;
            }
        }
        y += rowHeight + flow.Spacing.y;
        height += rowHeight + (first > 0 ? flow.Spacing.y : 0);
        first = last;
    }
    return height;
}

bool UiLayout::Contains(const UiElement& e, Vec2 p) const {
    const Affine2D& m = e.toOverlay;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    const Vec2 l = m.Inverse().Apply(p);
    // Same edges as ScreenRect::Contains: left and top inside, right and bottom outside.
    return l.x >= e.min.x && l.x < e.min.x + e.size.x && l.y > e.min.y && l.y <= e.min.y + e.size.y;
}

std::optional<size_t> UiLayout::HitTest(Vec2 screenPoint) const {
    const Vec2 p{screenPoint.x, float(screenHeight_) - screenPoint.y};
    for (size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        if (e.clipped && !e.clip.Contains(screenPoint)) continue;
        if (e.IsRaycastTarget() && Contains(e, p)) return i;
    }
    return std::nullopt;
}

std::optional<size_t> UiLayout::ScrollViewAt(Vec2 screenPoint) const {
    // Later elements draw on top, and an inner scroll view comes after its outer one.
    for (size_t k = scrollViews_.size(); k-- > 0;) {
        const UiElement& e = elements_[scrollViews_[k]];
        if (e.clipped && !e.clip.Contains(screenPoint)) continue;
        if (e.screen.Contains(screenPoint)) return scrollViews_[k];
    }
    return std::nullopt;
}

Component* UiLayout::ControlFor(size_t i) const {
    for (int j = static_cast<int>(i); j >= 0; j = elements_[j].parent) {
        if (elements_[j].button) return elements_[j].button;
        if (elements_[j].toggle) return elements_[j].toggle;
    }
    return nullptr;
}

}  // namespace brasvel
