// Lamps and the ripple: only the character lights a lamp, and only once however often it is
// touched; the glow rows run at their pace until the lamp goes at 3 s; the other side of the
// lighting contact still hears of it; the ripple jumps, decays per frame, is clamped, and a
// flag left by an earlier scene does not ripple the next one.
#include <gmock/gmock.h>

#include "platform/render/PostProcessImage.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/DestroyAfterTime.h"
#include "stage/RipplePostProcessor.h"
#include "stage/RotateFlareHolder.h"
#include "stage/TurnOnLights.h"
#include "tests/platform/physics/PhysicsSystemTestSupport.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

class LightsTest : public StageFixture {
  protected:
    LightsTest() { AddSoundManager({"LightSound1"}); }

    // A lamp at the origin with `on` glows to switch on and `off` to switch off.
    TurnOnLights& Lamp(int on, int off) {
        lamp = world->CreateEntity("Lamp");
        lamp->Add<CircleCollider2D>().SetTrigger(true);
        lamp->Add<SpriteRenderer>();
        world->CreateEntity("Bulb", lamp);
        world->CreateEntity("Shine", world->CreateEntity("Halo", lamp));
        auto& lights = lamp->Add<TurnOnLights>();
        for (int i = 0; i < on; ++i) {
            EntityRef g = world->CreateEntity("GlowOn" + std::to_string(i));
            g->SetActive(false);
            lights.GlowObjectsToActivate.push_back(g);
        }
        for (int i = 0; i < off; ++i)
            lights.GlowObjectsToDeactivate.push_back(
                world->CreateEntity("GlowOff" + std::to_string(i)));
        return lights;
    }
    int ActiveCount(const std::vector<EntityRef>& list) const {
        int n = 0;
        for (const EntityRef& e : list) n += e && e->ActiveSelf();
        return n;
    }

    EntityRef lamp;
};

TEST_F(LightsTest, TheCharacterLightsTheLampOnceAndTheGlowsRunUntilItGoes) {
    TurnOnLights& lights = Lamp(14, 8);
    const auto on = lights.GlowObjectsToActivate;
    const auto off = lights.GlowObjectsToDeactivate;
    Frames(1, kDt);
    // A coin first: nothing. Then the character, twice in the same step and again later.
    EntityRef coin = Box("Coin", {5, 5}, {0.5f, 0.5f}, true, "Coin");
    EntityRef character = Character({0, 5}, false);
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, lamp, coin);
    Frames(1, kDt);
    EXPECT_FALSE(TurnOnLights::Flags(*world).ActivateRipple);
    EXPECT_EQ(ActiveCount(on), 0);
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, lamp, character);
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, lamp, character);
    Frames(1, kDt);
    EXPECT_TRUE(TurnOnLights::Flags(*world).ActivateRipple);
    EXPECT_THAT(Played(), ElementsAre("LightSound1"));
    EXPECT_EQ(log.Count("Glow off i: 0"), 1);
    EXPECT_FALSE(lamp->Get<CircleCollider2D>()->IsEnabled());
    EXPECT_FALSE(lamp->Get<SpriteRenderer>()->IsEnabled());
    EXPECT_FALSE(lamp->FindChild("Bulb")->ActiveSelf());
    EXPECT_FALSE(lamp->FindChild("Halo/Shine")->ActiveSelf()) << "grandchildren too";
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, lamp, character);

    // Glows on every 0.25 s and off every 0.5 s, until the lamp goes at 3 s.
    Frames(16, kDt);  // just over 0.25 s after the touch
    EXPECT_EQ(ActiveCount(on), 2);
    EXPECT_EQ(Played().size(), 2u);
    while (lamp) Frames(1, kDt);
    EXPECT_EQ(ActiveCount(on), 12);
    EXPECT_EQ(Played().size(), 12u);
    EXPECT_EQ(ActiveCount(off), 8 - 6);
    EXPECT_EQ(log.Count("Glow off i: 5"), 1);
    EXPECT_EQ(log.Count("Glow off i: 6"), 0);
    EXPECT_NEAR(world->Time().time, 3 + 3 * kDt, 2 * kDt);
}

TEST_F(LightsTest, MissingGlowsAreSkippedWithoutWaitingAndPausingHoldsTheSequence) {
    TurnOnLights& lights = Lamp(3, 0);
    world->Destroy(lights.GlowObjectsToActivate[0]);
    EntityRef character = Character({0, 5}, false);
    Frames(1, kDt);
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, lamp, character);
    Frames(1, kDt);
    EXPECT_EQ(ActiveCount(lights.GlowObjectsToActivate), 1);
    world->SetTimeScale(0);
    Frames(120, kDt);
    EXPECT_EQ(ActiveCount(lights.GlowObjectsToActivate), 1);
    EXPECT_TRUE(lamp);
    world->SetTimeScale(1);
    Frames(16, kDt);
    EXPECT_EQ(ActiveCount(lights.GlowObjectsToActivate), 2);
}

TEST_F(LightsTest, TheCharacterStillHearsOfTheContactInWhichTheLampSwitchesItselfOff) {
    // Real physics: the character falls through the lamp. Whichever side is told first, the
    // lamp's collider going off inside its hook must not cut the character's report.
    Lamp(1, 0);
    EntityRef character = Character({0, 2});
    auto& heard = character->Add<ContactLog>();
    (void)heard;
    Frames(60, kDt);
    EXPECT_EQ(log.Count("Character.OnTriggerEnter Lamp/CircleCollider2D"), 1);
    EXPECT_EQ(log.Count("Character.OnTriggerLeave Lamp/CircleCollider2D"), 1);
    const auto lines = Lines("Character.");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Character.OnTriggerEnter Lamp/CircleCollider2D")
        << "enter before leave";
}

TEST_F(LightsTest, TheRippleJumpsDecaysPerFrameAndStaysBounded) {
    auto& ripple = camera->Add<RipplePostProcessor>();
    Frames(1, kDt);
    TurnOnLights::Flags(*world).ActivateRipple = true;
    TurnOnLights::Flags(*world).ActivateRipple = true;  // two lamps in one frame: one ripple
    Frames(1, kDt);
    EXPECT_EQ(ripple.RippleMaterial.GetFloat(Material::kAmount), 50);
    EXPECT_FALSE(TurnOnLights::Flags(*world).ActivateRipple);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(ripple.RippleMaterial.GetFloat(Material::kAmount), 45);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(ripple.RippleMaterial.GetFloat(Material::kAmount), 40.5f);
    // It counts frames, so it settles while paused too, down to exactly 0.
    world->SetTimeScale(0);
    Frames(120, kDt);
    EXPECT_EQ(ripple.RippleMaterial.GetFloat(Material::kAmount), 0);
    // Every frame goes through the pass.
    PostProcessImage image;
    ripple.OnPostProcess(image);
    EXPECT_EQ(image.effect, &ripple.RippleMaterial);

    for (float friction : {1.0f, 1.5f, -2.0f, std::nanf("")}) {
        ripple.Friction = friction;
        TurnOnLights::Flags(*world).ActivateRipple = true;
        float highest = 0;
        for (int i = 0; i < 3000; ++i) {
            Frames(1, kDt);
            highest = std::max(highest, ripple.RippleMaterial.GetFloat(Material::kAmount));
        }
        EXPECT_LE(highest, 50) << friction;
        EXPECT_EQ(ripple.Amount(), 0) << friction << ": it still dies away";
    }
}

TEST_F(LightsTest, AFlagLeftByAnEarlierSceneDoesNotRippleTheNextOne) {
    TurnOnLights::Flags(*world).ActivateRipple = true;  // a lamp in a scene without the pass
    auto& ripple = camera->Add<RipplePostProcessor>();
    Frames(2, kDt);
    EXPECT_EQ(ripple.RippleMaterial.GetFloat(Material::kAmount), 0);
}

TEST_F(LightsTest, TimedRemovalAndTheTumblingFlare) {
    EntityRef burst = world->CreateEntity("Burst");
    burst->Add<DestroyAfterTime>().TimeToWaitToDestroy = 0.5f;
    EntityRef flare = world->CreateEntity("Flare");
    flare->Add<RotateFlareHolder>();
    Frames(1, kDt);
    const Vec3 first = flare->LocalRotation();
    world->SetTimeScale(0);
    Frames(60, kDt);
    EXPECT_TRUE(burst);
    EXPECT_EQ(flare->LocalRotation(), first);
    world->SetTimeScale(1);
    Frames(29, kDt);
    EXPECT_TRUE(burst);
    Frames(2, kDt);
    EXPECT_FALSE(burst);
    const Vec3 a = flare->LocalRotation();
    EXPECT_NEAR(a.y, -60 * 32 * kDt, 1e-3f);
    EXPECT_NEAR(a.x, -30 * 32 * kDt, 1e-3f);
    EXPECT_NEAR(a.z, -12 * 32 * kDt, 1e-3f);
}

}  // namespace
}  // namespace brasvel::test
