// Every level's HUD stays off its action, through the real host at every screen shape: no
// HUD element (ink bar, coin counter, buttons, the hint, the lines a level shows later and the
// power-ups' countdown panels) covers the character where it hangs, the finish, a star, a pickup or
// an enemy; and no coin lies over a pickup. Levels are laid out by the scene writer; this is the
// check to run after changing one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "stage/StayOffTheAction.h"
#include "tests/e2e/GameRunSupport.h"
#include "tests/e2e/ScreenShapes.h"

namespace brasvel::test {
namespace {

constexpr int kLevels = 45;

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What of the action each box belongs to, for the messages.
struct Named {
    std::string name;
    StayOffTheAction::Box box;
};

// Each sprite of a tagged entity and of its children, named after the tagged entity.
void AddSprites(World& world, const Entity& e, const std::string& name, std::vector<Named>& out) {
    if (!e.ActiveInHierarchy()) return;
    Named n{name, {}};
    if (const auto* sprite = e.Get<SpriteRenderer>();
        sprite && sprite->WorldBox(n.box.min, n.box.max))
        out.push_back(n);
    for (ObjectId id : e.Children())
        if (const Entity* child = world.GetEntity(id)) AddSprites(world, *child, name, out);
}

std::vector<Named> Action(World& world) {
    std::vector<Named> out;
    for (std::string_view tag : StayOffTheAction::kActionTags)
        for (const EntityRef& e : world.FindAllWithTag(tag))
            if (e) AddSprites(world, *e, e->Name(), out);
    return out;
}

// Each power-up pickup's tag and the countdown panel that shows once it is taken.
constexpr std::pair<std::string_view, std::string_view> kCountdownPanels[] = {
    {"SpeedPower", "SpeedUI"},
    {"SlowPower", "SlowUI"},
    {"MagnetPower", "MagnetUI"},
    {"InvincibilityPower", "InvincibilityUI"}};

// The entity of that name under `e`, shown or hidden (World::Find sees only the shown ones).
Entity* FindUnder(World& world, Entity& e, std::string_view name) {
    for (ObjectId id : e.Children())
        if (Entity* child = world.GetEntity(id)) {
            if (child->Name() == name) return child;
            if (Entity* found = FindUnder(world, *child, name)) return found;
        }
    return nullptr;
}

// Shows every element the level's safe area keeps hidden until later: a tutorial's lines and
// the power-ups' countdown panels, which must find room off the action when they show.
void ShowTheLaterElements(World& world) {
    EntityRef canvas = world.Find("Canvas");
    if (!canvas) return;
    for (ObjectId id : canvas->Children())
        if (Entity* area = world.GetEntity(id); area && area->Name() == "SafeArea")
            for (ObjectId k : area->Children())
                if (Entity* item = world.GetEntity(k);
                    item && (item->Get<UiText>() || item->Get<StayOffTheAction>()))
                    item->SetActive(true);
}

// The HUD: the shown elements directly in the level canvas's safe area.
std::vector<const UiElement*> Hud(World& world) {
    auto* ui = world.Context().Find<UiSystem>();
    EntityRef canvas = world.Find("Canvas");
    if (!canvas) return {};
    ui->Layout(world);
    std::vector<const UiElement*> out;
    for (const UiElement& e : ui->LastLayout().Elements()) {
        if (e.parent < 0) continue;
        const UiElement& parent = ui->LastLayout().Elements()[e.parent];
        if (parent.entity->Name() == "SafeArea" && parent.parent >= 0 &&
            ui->LastLayout().Elements()[parent.parent].entity == &*canvas)
            out.push_back(&e);
    }
    return out;
}

class LevelHudTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelHudTest, TheHudCoversNoneOfTheActionAtAnyShapeAndNoCoinCoversAPickup) {
    const int level = GetParam();
    TempDir dir;
    GameRun run(dir.Path(), std::to_string(level));
    ASSERT_TRUE(run.Started());
    run.Frames(2);
    WorldEngine& world = run.GetWorld();
    std::vector<std::string> faults;
    // A countdown panel is placed with the HUD, so it too keeps off the action and the controls.
    EntityRef canvas = world.Find("Canvas");
    ASSERT_TRUE(canvas);
    for (const auto& [pickup, panel] : kCountdownPanels) {
        const Entity* found = FindUnder(world, *canvas, panel);
        if (world.FindAllWithTag(pickup).empty() || !found) continue;
        const Entity* parent = found->Parent().Get();
        if (!parent || parent->Name() != "SafeArea")
            faults.push_back(std::string(panel) + " is not laid out with the HUD");
    }
    ShowTheLaterElements(world);
    run.Frames(1);
    for (const ScreenShape& shape : kScreenShapes) {
        world.Host().SetScreenSize(shape.width, shape.height);
        run.Frames(1);
        const std::vector<Named> action = Action(world);
        for (const UiElement* hud : Hud(world))
            for (const Named& a : action)
                if (Overlap(hud->screen, StayOffTheAction::OnScreen(world, a.box)))
                    faults.push_back(std::string(shape.name) + ": " + hud->entity->Name() +
                                     " covers " + a.name);
    }
    // Coins and pickups stand still until the character moves.
    for (const EntityRef& coin : world.FindAllWithTag("Coin")) {
        StayOffTheAction::Box c;
        if (!coin || !coin->Get<SpriteRenderer>()->WorldBox(c.min, c.max)) continue;
        for (const Named& a : Action(world)) {
            const EntityRef e = world.Find(a.name);
            if (!e || e->Tag().find("Power") == std::string::npos) continue;
            if (c.min.x < a.box.max.x && a.box.min.x < c.max.x && c.min.y < a.box.max.y &&
                a.box.min.y < c.max.y)
                faults.push_back(coin->Name() + " covers " + a.name);
        }
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "level " << level << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHudTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace brasvel::test
