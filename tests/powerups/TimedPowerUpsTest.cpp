// The four timed power-ups on a character, with pickups touched through scripted contacts and
// time driven by hand: the duration table with its fallbacks, the countdown panel, repeated
// and overlapping pickups ending at the character's own gravity, a pause holding the time,
// invincibility giving each enemy back its own tag, and the magnet pulling coins in.
#include <gmock/gmock.h>

#include "frame/PrefKeys.h"
#include "level/LightCollision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "powerups/ActivateMagnetCoinPowerUp.h"
#include "powerups/CharacterGravity.h"
#include "powerups/InvincibilityPowerUp.h"
#include "powerups/MagnetCoinAttractor.h"
#include "powerups/SlowMotionPowerUp.h"
#include "powerups/SpeedPowerUp.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

class TimedPowerUpsTest : public GameWorldFixture {
  protected:
    TimedPowerUpsTest() { MakeGameWorld(1); }

    // The character with all four power-ups and their panels; started with one frame.
    void Build() {
        AddSoundManager({"PowerUpCollect"});
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->Add<CircleCollider2D>();
        character->Add<LightCollision>();
        character->SetActive(false);  // fields first, as a scene sets them
        auto& speed = character->Add<SpeedPowerUp>();
        speed.SpeedUI = Panel("SpeedUI", speed.SpeedTimeLeftText);
        auto& slow = character->Add<SlowMotionPowerUp>();
        slow.SlowUI = Panel("SlowUI", slow.SlowTimeLeftText);
        auto& magnet = character->Add<ActivateMagnetCoinPowerUp>();
        magnet.MagnetUI = Panel("MagnetUI", magnet.MagnetTimeLeftText);
        magnetArea = world->CreateEntity("MagnetArea", character);
        magnetArea->Add<CircleCollider2D>().SetTrigger(true);
        magnetArea->Add<MagnetCoinAttractor>();
        magnet.MagnetArea = magnetArea;
        auto& invincible = character->Add<InvincibilityPowerUp>();
        invincible.InvincibilityUI = Panel("InvincibilityUI", invincible.InvincibilityTimeLeftText);
        listed = Enemy("Listed", "Enemy");
        boss = Enemy("Boss", "Boss");
        unlisted = Enemy("Unlisted", "Enemy");
        invincible.ObjectsToDisableTag = {listed, EntityRef{}, boss};
        character->SetActive(true);
        Step();
    }
    EntityRef Panel(const char* name, Ref<UiText>& text) {
        EntityRef panel = world->CreateEntity(name);
        EntityRef label = world->CreateEntity("TimeLeft", panel);
        text = Ref<UiText>(&label->Add<UiText>());
        return panel;
    }
    EntityRef Enemy(const char* name, const char* tag) {
        EntityRef e = world->CreateEntity(name);
        e->SetTag(tag);
        e->Add<BoxCollider2D>().SetTrigger(true);
        return e;
    }
    EntityRef Pickup(const char* tag) {
        EntityRef p = world->CreateEntity(std::string(tag) + "Pickup");
        p->SetTag(tag);
        p->Add<CircleCollider2D>().SetTrigger(true);
        return p;
    }
    void Touch(EntityRef other) {
        hooks->Contact(ScriptedHooks::Kind::TriggerEnter, character, other);
        Step();
    }
    void Step() { world->RunFrame(kFrame); }
    void Seconds(float s) {
        for (int i = 0, n = int(s / kFrame + 0.5f); i < n; ++i) Step();
    }
    Rigidbody2D& Body() {
        if (auto* b = character->Get<Rigidbody2D>()) return *b;
        return character->Add<Rigidbody2D>();
    }
    float Gravity() { return Body().GetGravityScale(); }
    SpeedPowerUp& Speed() { return *character->Get<SpeedPowerUp>(); }
    SlowMotionPowerUp& Slow() { return *character->Get<SlowMotionPowerUp>(); }
    InvincibilityPowerUp& Invincible() { return *character->Get<InvincibilityPowerUp>(); }

    EntityRef character, magnetArea, listed, boss, unlisted;
};

struct DurationCase {
    const char* name;
    bool stored;
    int value;
    float seconds;
};
class DurationTest : public TimedPowerUpsTest,
                     public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationTest, TheStoredUpgradeChoosesTheTimeAndAnUnknownOneTheNearestEntry) {
    const DurationCase& c = GetParam();
    if (c.stored)
        for (std::string_view name : {PrefKeys::SpeedTimer, PrefKeys::SlowMotionTimer,
                                      PrefKeys::MagnetTimer, PrefKeys::InvincibilityTimer})
            prefs.SetInt(PrefKeys::LevelPowerUp(name), c.value);
    Build();
    EXPECT_EQ(Speed().Duration(), c.seconds);
    EXPECT_EQ(Slow().Duration(), c.seconds);
    EXPECT_EQ(character->Get<ActivateMagnetCoinPowerUp>()->Duration(), c.seconds);
    EXPECT_EQ(Invincible().Duration(), c.seconds);
    EXPECT_EQ(Speed().TimeLeft(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationTest,
    ::testing::Values(DurationCase{"NothingBought", false, 0, 5}, DurationCase{"One", true, 1, 7},
                      DurationCase{"Two", true, 2, 10}, DurationCase{"Three", true, 3, 12},
                      DurationCase{"Four", true, 4, 15}, DurationCase{"Five", true, 5, 17},
                      DurationCase{"Six", true, 6, 20}, DurationCase{"ShopsOwnZero", true, 0, 5},
                      DurationCase{"Negative", true, -7, 5},
                      DurationCase{"LongerPriceRow", true, 7, 20},
                      DurationCase{"Corrupt", true, 123456, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedPowerUpsTest, SpeedLogsItsLevelWaitsForABodyThenCountsDownOnItsPanel) {
    Build();
    EXPECT_THAT(Lines("LevelPowerUpSpeed"),
                ::testing::ElementsAre("LevelPowerUpSpeedTimerLevelPowerUpSpeedTimer : -2"));
    EXPECT_FALSE(world->Find("SpeedUI"));

    EntityRef pickup = Pickup("SpeedPower");
    Touch(pickup);  // still hanging: only the sound
    EXPECT_TRUE(pickup);
    EXPECT_FALSE(Speed().IsActive());
    EXPECT_THAT(Played(), ::testing::ElementsAre("PowerUpCollect"));

    Body();
    Touch(pickup);
    EXPECT_FALSE(pickup);
    EXPECT_FLOAT_EQ(Gravity(), 1.5f);
    EXPECT_TRUE(world->Find("SpeedUI"));
    Seconds(2);
    EXPECT_EQ(Speed().SpeedTimeLeftText->Text, "3.0");
    Seconds(3);
    EXPECT_FALSE(Speed().IsActive());
    EXPECT_FALSE(world->Find("SpeedUI"));
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);
    // The next pickup lasts its full time again.
    Touch(Pickup("SpeedPower"));
    EXPECT_FLOAT_EQ(Speed().TimeLeft(), 5 - kFrame);
    Seconds(4.9f);
    EXPECT_TRUE(Speed().IsActive());
    Seconds(0.2f);
    EXPECT_FALSE(Speed().IsActive());
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);
}

TEST_F(TimedPowerUpsTest, ASecondPickupOfTheSameKindRestartsTheTimeWithoutChangingTwice) {
    Build();
    Body();
    Touch(Pickup("SpeedPower"));
    Seconds(3);
    Touch(Pickup("SpeedPower"));
    EXPECT_FLOAT_EQ(Gravity(), 1.5f);
    Seconds(4.8f);  // 7.8 s after the first pickup, 4.8 s after the second
    EXPECT_TRUE(Speed().IsActive());
    EXPECT_FLOAT_EQ(Gravity(), 1.5f);
    Seconds(0.4f);
    EXPECT_FALSE(Speed().IsActive());
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);
}

struct OverlapCase {
    const char* name;
    const char* first;
    const char* second;
    float during, afterFirstEnds;
};
class OverlapTest : public TimedPowerUpsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, GravityComesBackToTheBaselineWhenTheLastEffectEnds) {
    const OverlapCase& c = GetParam();
    Build();
    Body().SetGravityScale(1);
    Touch(Pickup(c.first));
    Seconds(2);
    Touch(Pickup(c.second));
    EXPECT_FLOAT_EQ(Gravity(), c.during);
    Seconds(3.1f);  // the first ends
    EXPECT_FLOAT_EQ(Gravity(), c.afterFirstEnds);
    Seconds(2.1f);  // the second ends
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);
    EXPECT_FLOAT_EQ(CharacterGravity::PowerUpScale(Body()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OverlapTest,
    ::testing::Values(OverlapCase{"SpeedThenSlow", "SpeedPower", "SlowPower", 1.0f, 0.5f},
                      OverlapCase{"SlowThenSpeed", "SlowPower", "SpeedPower", 1.0f, 1.5f},
                      OverlapCase{"SpeedTwice", "SpeedPower", "SpeedPower", 1.5f, 1.5f},
                      OverlapCase{"SlowTwice", "SlowPower", "SlowPower", 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedPowerUpsTest, APauseHoldsTheCountdownAndTheEffect) {
    Build();
    Body();
    Touch(Pickup("SlowPower"));
    Seconds(1);
    const float left = Slow().TimeLeft();
    world->SetTimeScale(0);
    Seconds(30);
    EXPECT_FLOAT_EQ(Slow().TimeLeft(), left);
    EXPECT_FLOAT_EQ(Gravity(), 0.5f);
    EXPECT_EQ(Slow().SlowTimeLeftText->Text, "4.0");
    world->SetTimeScale(1);
    Seconds(4.1f);
    EXPECT_FALSE(Slow().IsActive());
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);
}

TEST_F(TimedPowerUpsTest, AZoneHoldingTheGravityKeepsItUntilItLetsGo) {
    Build();
    Body();
    CharacterGravity::EnterZone(Body(), ObjectId{1, 1}, -1);  // a reversed-gravity zone
    Touch(Pickup("SpeedPower"));
    EXPECT_FLOAT_EQ(Gravity(), -1);
    EXPECT_FLOAT_EQ(CharacterGravity::PowerUpScale(Body()), 1.5f);
    Seconds(5.1f);
    EXPECT_FLOAT_EQ(Gravity(), -1);
    CharacterGravity::LeaveZone(Body(), ObjectId{1, 1});
    EXPECT_FLOAT_EQ(Gravity(), 1);
}

TEST_F(TimedPowerUpsTest, InvincibilityMakesListedEnemiesHarmlessAndGivesEachItsOwnTagBack) {
    Build();
    Touch(Pickup("InvincibilityPower"));  // needs no body
    EXPECT_EQ(listed->Tag(), "Untagged");
    EXPECT_EQ(boss->Tag(), "Untagged");
    EXPECT_EQ(unlisted->Tag(), "Enemy");
    Touch(listed);
    EXPECT_FALSE(LightCollision::Flags(*world).PlayerDied);
    Touch(unlisted);
    EXPECT_TRUE(LightCollision::Flags(*world).PlayerDied);
    LightCollision::Flags(*world).PlayerDied = false;
    // A second pickup while it lasts keeps the tags the enemies had before the first.
    Seconds(2);
    Touch(Pickup("InvincibilityPower"));
    Seconds(5.1f);
    EXPECT_FALSE(Invincible().IsActive());
    EXPECT_EQ(listed->Tag(), "Enemy");
    EXPECT_EQ(boss->Tag(), "Boss");
    EXPECT_EQ(unlisted->Tag(), "Enemy");
}

TEST_F(TimedPowerUpsTest, TheMagnetAreaIsOnOnlyWhileItLastsAndPullsOnlyCoins) {
    Build();
    EXPECT_FALSE(magnetArea->ActiveSelf());
    Touch(Pickup("MagnetPower"));
    EXPECT_TRUE(magnetArea->ActiveSelf());
    auto& magnet = *character->Get<ActivateMagnetCoinPowerUp>();
    EXPECT_TRUE(magnet.IsActive());

    character->SetPosition(Vec3{0, 0, 0});
    EntityRef coin = world->CreateEntity("Coin");
    coin->SetTag("Coin");
    Collider& coinCollider = coin->Add<CircleCollider2D>();
    coin->SetPosition(Vec3{2, 0, 0});
    EntityRef rock = world->CreateEntity("Rock");
    Collider& rockCollider = rock->Add<CircleCollider2D>();
    rock->SetPosition(Vec3{2, 0, 0});
    magnetArea->Get<MagnetCoinAttractor>()->OnTriggerStay(coinCollider);
    magnetArea->Get<MagnetCoinAttractor>()->OnTriggerStay(rockCollider);
    EXPECT_NEAR(coin->Position().x, 2 * (1 - 5.5f * 0.02f), 1e-5f);
    EXPECT_EQ(rock->Position().x, 2);

    Seconds(5.1f);
    EXPECT_FALSE(magnetArea->ActiveSelf());
    EXPECT_FALSE(magnet.MagnetTimeLeftText->GetEntity().ActiveSelf());
    // A later magnet shows its numbers again.
    Touch(Pickup("MagnetPower"));
    Step();
    EXPECT_TRUE(world->Find("MagnetUI"));
    EXPECT_TRUE(magnet.MagnetTimeLeftText->GetEntity().ActiveInHierarchy());
}

}  // namespace
}  // namespace brasvel::test

namespace brasvel::test {
namespace {

// Real contacts: the magnet area is a trigger child of the character's body, yet only the
// character's own collider counts for enemies.
class MagnetAreaContactsTest : public GameWorldFixture {
  protected:
    MagnetAreaContactsTest() {
        MakeGameWorld(1);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->Add<CircleCollider2D>().SetRadius(0.3f);
        character->Add<LightCollision>();
        character->Add<Rigidbody2D>().SetGravityScale(0);
        EntityRef area = world->CreateEntity("MagnetArea", character);
        auto& trigger = area->Add<CircleCollider2D>();
        trigger.SetTrigger(true);
        trigger.SetRadius(2.2f);
        area->Add<MagnetCoinAttractor>();
        // Placed before their colliders, so they never were anywhere else.
        enemy = world->CreateEntity("Enemy");
        enemy->SetTag("Enemy");
        enemy->SetPosition(Vec3{0, 1.5f, 0});
        enemy->Add<BoxCollider2D>().SetTrigger(true);
        coin = world->CreateEntity("Coin");
        coin->SetTag("Coin");
        coin->SetPosition(Vec3{1.8f, 0, 0});
        coin->Add<CircleCollider2D>().SetTrigger(true);
    }
    EntityRef character, enemy, coin;
};

TEST_F(MagnetAreaContactsTest, AnEnemyInsideTheAreaKillsOnlyWhenTheCharacterTouchesIt) {
    for (int i = 0; i < 30; ++i) world->RunFrame(kFrame);
    EXPECT_FALSE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_LT(coin->Position().x, 0.5f);  // pulled in over the steps
    character->Get<Rigidbody2D>()->SetVelocity({0, 3});
    for (int i = 0; i < 30 && !LightCollision::Flags(*world).PlayerDied; ++i)
        world->RunFrame(kFrame);
    EXPECT_TRUE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_GT(character->Position().y, 0.5f);
}

}  // namespace
}  // namespace brasvel::test
