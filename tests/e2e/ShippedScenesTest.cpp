// Every shipped scene loads and runs its first frames without a loader or hook failure; every
// button binding in it reaches a registered operation with the right kind of argument; every
// level button leads to the scene of its own number; and each built level carries what its
// behaviours expect of the scene.
#include <gmock/gmock.h>

#include <cstdio>
#include <set>

#include "drawing/DrawStraightLine.h"
#include "drawing/PlayerTouch.h"
#include "level/LevelManager.h"
#include "level/StarPickup.h"
#include "menus/LevelSelector.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiButton.h"
#include "powerups/ActivateMagnetCoinPowerUp.h"
#include "powerups/InvincibilityPowerUp.h"
#include "powerups/MagnetCoinAttractor.h"
#include "powerups/SlowMotionPowerUp.h"
#include "powerups/SpeedPowerUp.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

std::vector<Entity*> AllEntities(World& world) {
    std::vector<Entity*> out;
    world.ForEachEntity([&](Entity& e) { out.push_back(&e); });
    return out;
}

// What is wrong with the button bindings of the loaded scene, one line per fault.
std::vector<std::string> BadBindings(World& world) {
    std::vector<std::string> out;
    for (Entity* e : AllEntities(world)) {
        for (UiButton* button : e->GetAll<UiButton>()) {
            for (const UiCall& call : button->OnClick) {
                const std::string where =
                    e->Name() + " -> " + call.component + "." + call.operation;
                Entity* target = call.target.Get();
                if (!target) {
                    out.push_back(where + ": no target");
                    continue;
                }
                Component* component = nullptr;
                for (auto& c : target->Components())
                    if (c->TypeName() == call.component) component = c.get();
                const TypeInfo* info =
                    component ? Engine(world).Types().Find(typeid(*component)) : nullptr;
                auto it =
                    info ? info->methods.find(call.operation) : decltype(info->methods.end()){};
                if (!info || it == info->methods.end()) {
                    out.push_back(where + ": no such operation on '" + target->Name() + "'");
                    continue;
                }
                const ArgKind given = std::holds_alternative<int>(call.arg) ? ArgKind::Int
                                      : std::holds_alternative<std::string>(call.arg)
                                          ? ArgKind::String
                                          : ArgKind::None;
                if (given != it->second.arg) out.push_back(where + ": wrong argument");
            }
        }
    }
    return out;
}

class ShippedScenesTest : public ::testing::Test {
  protected:
    ShippedScenesTest() : run(data.Path(), "0") {}
    TempDir data;
    GameRun run;
};

TEST_F(ShippedScenesTest, EverySceneLoadsAndRunsWithoutFailuresAndItsBindingsResolve) {
    ASSERT_TRUE(run.Started());
    WorldEngine& world = run.GetWorld();
    ASSERT_EQ(world.Scenes().Count(), 47);  // the menu, 45 levels and the finale
    for (int i = 0; i < world.Scenes().Count(); ++i) {
        SCOPED_TRACE("scene " + std::to_string(i) + " " + *world.Scenes().NameAt(i));
        run.GetHost().Log().ClearCaptured();
        ASSERT_TRUE(world.Director().LoadSceneNow(i));
        EXPECT_EQ(world.ActiveSceneIndex(), i);
        run.Frames(3);
        EXPECT_THAT(run.Failures(), ::testing::IsEmpty());
        EXPECT_THAT(BadBindings(world), ::testing::IsEmpty());
    }
}

TEST_F(ShippedScenesTest, EachLevelButtonLeadsToTheSceneOfItsNumber) {
    WorldEngine& world = run.GetWorld();
    std::set<int> ids;
    for (Entity* e : AllEntities(world)) {
        auto* selector = e->Get<LevelSelector>();
        if (!selector) continue;
        ids.insert(selector->ButtonId);
        auto* button = e->Get<UiButton>();
        ASSERT_NE(button, nullptr) << e->Name();
        bool found = false;
        for (const UiCall& call : button->OnClick) {
            if (call.operation != "GoToLevel") continue;
            found = true;
            const auto* name = std::get_if<std::string>(&call.arg);
            ASSERT_NE(name, nullptr) << e->Name();
            EXPECT_EQ(world.Scenes().IndexOf(*name), std::optional<int>(selector->ButtonId))
                << e->Name() << " opens " << *name;
        }
        EXPECT_TRUE(found) << e->Name();
        EXPECT_TRUE(e->FindChild("StarsContainer")) << e->Name();
        EXPECT_EQ(e->FindChild("StarsContainer")->ChildCount(), 3u) << e->Name();
    }
    EXPECT_EQ(ids.size(), 45u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 45);
}

TEST_F(ShippedScenesTest, BuiltLevelsCarryWhatTheirBehavioursExpect) {
    WorldEngine& world = run.GetWorld();
    int built = 0;
    for (int i = 1; i <= 45; ++i) {
        if (world.Scenes().FileAt(i) == "scenes/LevelNotBuilt.json") continue;
        ++built;
        SCOPED_TRACE(*world.Scenes().NameAt(i));
        ASSERT_TRUE(world.Director().LoadSceneNow(i));
        run.Frames(1);
        EXPECT_NE(Camera::Main(world), nullptr);
        EXPECT_TRUE(world.Find("SoundManager"));
        EXPECT_EQ(world.FindComponents<LightCollision>().size(), 1u);

        EntityRef character = world.FindWithTag("LightCharacter");
        ASSERT_TRUE(character);
        EXPECT_NE(character->Get<Collider>(), nullptr);
        auto* touch = character->Get<PlayerTouch>();
        ASSERT_NE(touch, nullptr);
        EXPECT_TRUE(touch->ParentObject);
        ASSERT_TRUE(touch->DrawLineController);
        // Freehand or straight: the settings both drawing behaviours need.
        auto checkDrawing = [&](const auto& draw) {
            EXPECT_EQ(draw.LightCharacter, character);
            EXPECT_GT(draw.MaxInk, 0);
            EXPECT_TRUE(draw.ProgressImageInkBar);
            EXPECT_TRUE(draw.CollisionParticle);
            for (const PhysicsMaterialRef* m :
                 {&draw.JumpyMaterialSoft, &draw.JumpyMaterialMedium, &draw.JumpyMaterialHigh})
                EXPECT_FALSE(m->name.empty());
        };
        if (auto* straight = touch->DrawLineController->Get<DrawStraightLine>()) {
            checkDrawing(*straight);
            EXPECT_FALSE(straight->SpriteImg.empty());
            for (int skin = 0; skin <= 11; ++skin) EXPECT_TRUE(*straight->ParticleForSkin(skin));
        } else {
            auto* draw = touch->DrawLineController->Get<DrawLine>();
            ASSERT_NE(draw, nullptr);
            checkDrawing(*draw);
            EXPECT_TRUE(draw->LineFX);
        }
        // Each power-up on the character has its countdown text; the magnet its area, which
        // is not tagged as the character.
        if (auto* p = character->Get<SpeedPowerUp>()) {
            EXPECT_TRUE(p->SpeedTimeLeftText);
        }
        if (auto* p = character->Get<SlowMotionPowerUp>()) {
            EXPECT_TRUE(p->SlowTimeLeftText);
        }
        // The shield covers every enemy of the level, not only the one its pickup sits by.
        if (auto* p = character->Get<InvincibilityPowerUp>()) {
            EXPECT_TRUE(p->InvincibilityTimeLeftText);
            for (const EntityRef& enemy : world.FindAllWithTag("Enemy"))
                EXPECT_THAT(p->ObjectsToDisableTag, ::testing::Contains(enemy)) << enemy->Name();
        }
        if (auto* p = character->Get<ActivateMagnetCoinPowerUp>()) {
            EXPECT_TRUE(p->MagnetTimeLeftText);
            ASSERT_TRUE(p->MagnetArea);
            EXPECT_FALSE(p->MagnetArea->CompareTag("LightCharacter"));
            EXPECT_NE(p->MagnetArea->Get<MagnetCoinAttractor>(), nullptr);
        }

        auto* manager = world.FindComponent<LevelManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_FALSE(manager->ObjectsToDisable.empty());
        EXPECT_EQ(manager->ObjectsToDisable.front(), character);
        ASSERT_TRUE(manager->WinPanel);
        EXPECT_FALSE(manager->WinPanel->ActiveSelf());
        ASSERT_TRUE(manager->GhostParticle);
        EXPECT_FALSE(manager->GhostParticle->PlayOnEnable);
        EXPECT_EQ(manager->GhostParticle->GetEntity().Parent(), character);

        const auto stars = world.FindAllWithTag("Star");
        EXPECT_EQ(stars.size(), 3u);
        for (const EntityRef& s : stars) {
            EXPECT_NE(s->Get<StarPickup>(), nullptr);
            ASSERT_NE(s->Get<Collider>(), nullptr);
            EXPECT_TRUE(s->Get<Collider>()->IsTrigger);
        }
        EXPECT_FALSE(world.FindAllWithTag("Enemy").empty());
        for (const EntityRef& e : world.FindAllWithTag("Enemy"))
            for (Collider* c : e->GetAll<Collider>()) EXPECT_TRUE(c->IsTrigger) << e->Name();
        EntityRef finish = world.FindWithTag("FinishLine");
        ASSERT_TRUE(finish);
        EXPECT_TRUE(finish->Get<Collider>()->IsTrigger);
    }
    EXPECT_EQ(built, 45);
}

}  // namespace
}  // namespace brasvel::test
