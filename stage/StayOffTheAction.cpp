#include "stage/StayOffTheAction.h"

#include <algorithm>
#include <limits>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace brasvel {

namespace {

void AddBoxes(World& world, const Entity& e, std::vector<StayOffTheAction::Box>& out) {
    if (!e.ActiveInHierarchy()) return;
    if (const auto* sprite = e.Get<SpriteRenderer>(); sprite && sprite->IsLive()) {
        StayOffTheAction::Box box;
        if (sprite->WorldBox(box.min, box.max)) out.push_back(box);
    }
    for (ObjectId id : e.Children())
        if (const Entity* child = world.GetEntity(id)) AddBoxes(world, *child, out);
}

float Overlap(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<StayOffTheAction::Box> StayOffTheAction::ActionBoxes(World& world) {
    std::vector<Box> out;
    for (std::string_view tag : kActionTags)
        for (const EntityRef& e : world.FindAllWithTag(tag))
            if (e) AddBoxes(world, *e, out);
    return out;
}

ScreenRect StayOffTheAction::OnScreen(World& world, const Box& box) {
    const Camera* camera = Camera::Main(world);
    if (!camera) return {};
    const Vec2 a = camera->WorldToScreen(box.min), b = camera->WorldToScreen(box.max);
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void StayOffTheAction::OnEnable() {
    if (_started) Place();
}

void StayOffTheAction::OnFirstFrame() {
    _started = true;
    Place();
}

void StayOffTheAction::OnFrame() {
    World& world = GetWorld();
    if (world.ScreenWidth() != _width || world.ScreenHeight() != _height) Place();
}

void StayOffTheAction::Place() {
    World& world = GetWorld();
    _width = world.ScreenWidth();
    _height = world.ScreenHeight();
    auto* ui = world.Context().Find<UiSystem>();
    UiRect* rect = GetEntity().Get<UiRect>();
    const size_t spots = std::min(SpotAnchors.size(), SpotPositions.size());
    if (!ui || !rect || spots == 0 || !Camera::Main(world)) return;

    ui->Layout(world);
    float scale = 1;
    for (const UiElement& e : ui->LastLayout().Elements())
        if (e.entity == &GetEntity()) scale = e.canvasScale;
    // What to keep clear of: the action, widened by the margin, and the elements beside it.
    std::vector<ScreenRect> taken;
    const float m = Margin * scale;
    for (const Box& box : ActionBoxes(world)) {
        const ScreenRect r = OnScreen(world, box);
        taken.push_back({r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m});
    }
    // Those before it have had their turn; those after it will make room for it.
    if (Entity* parent = GetEntity().Parent().Get())
        for (ObjectId id : parent->Children()) {
            Entity* sibling = world.GetEntity(id);
            if (sibling == &GetEntity()) break;
            if (!sibling || !sibling->ActiveInHierarchy()) continue;
            if (const UiRect* r = sibling->Get<UiRect>()) taken.push_back(r->Screen());
        }

    size_t best = 0;
    float least = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots && least > 0; ++i) {
        Take(*rect, i);
        ui->Layout(world);
        float covered = 0;
        for (const ScreenRect& t : taken) covered += Overlap(rect->Screen(), t);
        if (covered < least) {
            least = covered;
            best = i;
        }
    }
    Take(*rect, best);
    ui->Layout(world);
}

void StayOffTheAction::Take(UiRect& rect, size_t spot) const {
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = SpotAnchors[spot];
    rect.Position = SpotPositions[spot];
    if (spot < SpotSizes.size()) rect.Size = SpotSizes[spot];
}

}  // namespace brasvel
