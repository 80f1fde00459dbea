// Gravity zones and the gravity toggle, with real physics: a UFO beam lifts the character
// while it is inside and gives back what the power-ups say on leaving; anything else in the
// beam only logs; the zone logs once per entry and exit, not every step; the toggle sets the
// scale once the character has a body.
#include <gmock/gmock.h>

#include "platform/ui/UiToggle.h"
#include "powerups/CharacterGravity.h"
#include "stage/BallGravity.h"
#include "stage/TutorialManager.h"
#include "stage/UfoGravity.h"
#include "tests/stage/StageTestSupport.h"

namespace brasvel::test {
namespace {

class GravityZoneTest : public StageFixture {
  protected:
    // A tall beam over x in [-1, 1], from y = -1 to 5.
    UfoGravity& Beam(EntityRef character) {
        EntityRef beam = Box("Beam", {0, 2}, {2, 6}, true);
        auto& ufo = beam->Add<UfoGravity>();
        ufo.LightCharacter = character;
        return ufo;
    }
};

TEST_F(GravityZoneTest, ACoinInTheBeamLogsOnceAndLeavesTheCharacterAlone) {
    EntityRef character = Character({10, 0});
    character->Get<Rigidbody2D>()->SetGravityScale(0);
    Beam(character);
    EntityRef coin = Character({0, 0});  // a falling coin: a body, but not the character
    coin->SetTag("Coin");
    Frames(60, kDt);  // falls in, stays a while, falls out of the bottom
    EXPECT_EQ(log.Count("Entered the UFO zone!"), 1);
    EXPECT_EQ(log.Count("Exited the UFO zone!"), 1);
    EXPECT_EQ(Gravity(character), 0);
    EXPECT_EQ(Gravity(coin), 1);
}

TEST_F(GravityZoneTest, TheBeamLiftsTheCharacterThenGivesBackWhatThePowerUpsSay) {
    EntityRef character = Character({0, -0.5f});
    Rigidbody2D& body = *character->Get<Rigidbody2D>();
    Beam(character);
    Frames(1, kDt);
    // A speed power-up running as it enters.
    CharacterGravity::SetPowerUpScale(body, 1.5f);
    Frames(2, kDt);
    EXPECT_EQ(Gravity(character), -1);
    const float low = character->Position().y;
    Frames(30, kDt);
    EXPECT_GT(character->Position().y, low) << "it falls upwards inside";
    // A slow-motion pickup inside the beam does not lift the override...
    CharacterGravity::SetPowerUpScale(body, 0.5f);
    EXPECT_EQ(Gravity(character), -1);
    // ...and even a direct write is put right on the next step.
    body.SetGravityScale(2);
    Frames(2, kDt);
    EXPECT_EQ(Gravity(character), -1);
    while (character->Position().y < 6 && world->Time().time < 10) Frames(1, kDt);
    Frames(1, kDt);
    EXPECT_EQ(Gravity(character), 0.5f) << "the power-ups' scale, not a fixed 1";
    EXPECT_EQ(log.Count("Entered the UFO zone!"), 1);
    EXPECT_EQ(log.Count("Exited the UFO zone!"), 1);
}

TEST_F(GravityZoneTest, WithoutPowerUpsLeavingRestoresOneAndANewBodyStartsAfresh) {
    EntityRef character = Character({0, -0.5f});
    Beam(character);
    while (character->Position().y < 6 && world->Time().time < 10) Frames(1, kDt);
    Frames(1, kDt);
    EXPECT_EQ(Gravity(character), 1);
    // The next scene's character (a new body) owes nothing to this one's power-ups or zones.
    CharacterGravity::SetPowerUpScale(*character->Get<Rigidbody2D>(), 1.5f);
    CharacterGravity::EnterZone(*character->Get<Rigidbody2D>(), ObjectId{1, 1}, -1);
    world->DestroyComponent(*character->Get<Rigidbody2D>());
    Frames(1, kDt);
    ASSERT_FALSE(character->Get<Rigidbody2D>());
    auto& next = character->Add<Rigidbody2D>();
    EXPECT_EQ(CharacterGravity::PowerUpScale(next), 1);
    EXPECT_FALSE(CharacterGravity::InsideZone(next));
}

TEST_F(GravityZoneTest, TheCharacterWithoutABodyIsLeftAloneInTheBeam) {
    EntityRef character = Character({0, 0}, false);
    Beam(character);
    EntityRef faller = Character({0, 3});
    faller->SetTag("Untagged");
    Frames(30, kDt);
    EXPECT_FALSE(character->Get<Rigidbody2D>());
}

TEST_F(GravityZoneTest, TheToggleSetsTheScaleOnceTheCharacterHasABody) {
    EntityRef character = Character({0, 0}, false);
    EntityRef toggleEntity = world->CreateEntity("GravityToggle");
    auto& toggle = toggleEntity->Add<UiToggle>();
    toggle.IsOn = false;
    auto& gravity = world->CreateEntity("Gravity")->Add<BallGravity>();
    gravity.CharacterRigidBody = character;
    gravity.gravityCheck = Ref<UiToggle>(&toggle);
    Frames(5, kDt);  // no body yet: nothing to do
    auto& body = character->Add<Rigidbody2D>();
    Frames(1, kDt);
    EXPECT_EQ(body.GetGravityScale(), BallGravity::kOffGravity);
    toggle.SetIsOn(true);
    Frames(1, kDt);
    EXPECT_EQ(body.GetGravityScale(), BallGravity::kOnGravity);
}

TEST_F(GravityZoneTest, TheTutorialHintShowsOnceAndTheTriggerIsGone) {
    EntityRef hint = world->CreateEntity("Hint");
    hint->SetActive(false);
    EntityRef trigger = Box("HintZone", {0, 0}, {4, 1}, true);
    trigger->Add<TutorialManager>().ObjectToActivate = hint;
    EntityRef a = Character({-0.5f, 1});
    EntityRef b = Character({0.5f, 1.6f});
    b->SetTag("Coin");
    Frames(40, kDt);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(trigger);
    (void)a;
}

}  // namespace
}  // namespace brasvel::test
