#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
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
    {
        // Components first; `elements_` may grow below, so no reference is kept across it.
        const Parts& p = PartsOf(entity);
        UiElement& el = elements_[index];
        el.image = Live(p.image);
        el.text = Live(p.text);
        el.button = Live(p.button);
        el.toggle = Live(p.toggle);
        el.mesh = Live(p.mesh);
        if (el.toggle) toggles_.push_back(el.toggle);
        if (el.mesh) meshes_.push_back(el.mesh);
    }
    World& world = entity.GetWorld();
    for (ObjectId id : entity.Children()) {
        Entity* child = world.GetEntity(id);
        if (!Shown(child)) continue;
        const UiElement& parent = elements_[index];

        // An entity without a UiRect fills its parent's rectangle.
        Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position, sizeDelta;
        const Parts& childParts = PartsOf(*child);
        UiRect* rect = childParts.safeArea ? nullptr : childParts.rect;
        if (rect) {
            anchorMin = rect->AnchorMin;
            anchorMax = rect->AnchorMax;
            pivot = rect->Pivot;
            position = rect->Position;
            sizeDelta = rect->Size;
        }
        const Vec2 a0 = parent.min + Mul(anchorMin, parent.size);
        const Vec2 a1 = parent.min + Mul(anchorMax, parent.size);
        UiElement el;
        el.entity = child;
        el.canvas = &canvas;
        el.parent = index;
        el.canvasScale = parent.canvasScale;
        el.size = (a1 - a0) + sizeDelta;
        el.pivot = a0 + Mul(a1 - a0, pivot) + position;
        el.min = el.pivot - Mul(pivot, el.size);
        if (childParts.safeArea) {
            // The parent's rectangle, less what lies outside the canvas's safe area.
            const Vec2 lo{std::max(parent.min.x, safeMin_.x), std::max(parent.min.y, safeMin_.y)};
            const Vec2 hi{std::min(parent.min.x + parent.size.x, safeMax_.x),
                          std::min(parent.min.y + parent.size.y, safeMax_.y)};
            el.min = lo;
            el.size = {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
            el.pivot = el.min + el.size * 0.5f;
        }
        // Scale and turn about the pivot; children inherit both.
        Vec3 scale = child->LocalScale();
        if (const UiFitInside* fit = childParts.fit;
            fit && fit->IsLive() && el.size.x > 0 && el.size.y > 0) {
            const Vec2 room = parent.size - Vec2{2 * fit->Margin, 2 * fit->Margin};
            const float f = std::min(
                {1.0f, std::max(0.0f, room.x) / el.size.x, std::max(0.0f, room.y) / el.size.y});
            scale.x *= f;
            scale.y *= f;
        }
        const float turn = child->LocalRotation().z;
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
        if (rect) rect->screen_ = el.screen;

        const int childIndex = static_cast<int>(elements_.size());
        elements_.push_back(el);
        AddTree(*child, canvas, childIndex);
    }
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
    for (size_t i = elements_.size(); i-- > 0;)
        if (elements_[i].IsRaycastTarget() && Contains(elements_[i], p)) return i;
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
