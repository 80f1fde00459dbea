// A star counts once: the character falling through it with real physics is counted on its
// first entry, the star's picture goes at once and its collider on the next frame, and a second
// pass through the same place counts nothing. Other bodies leave it alone.
#include <memory>
#include <string>
#include <vector>

#include "level/StarPickup.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

class StarPickupTest : public GameWorldFixture {
  protected:
    StarPickupTest() {
        RegisterEngineTypes(types);
        assets.Write("physics/materials.json", R"({"version": 1, "materials": {}})");
        MakeGameWorld(2);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        star = world->CreateEntity("Star");
        star->SetTag("Star");
        star->Add<CircleCollider2D>().SetTrigger(true);
        sprite = &star->Add<SpriteRenderer>();
        pickup = &star->Add<StarPickup>();
    }

    // A falling ball above the star; with the character's contact behaviour when it is one.
    EntityRef Ball(const char* tag, float height) {
        EntityRef e = world->CreateEntity(tag);
        e->SetTag(tag);
        e->SetPosition(Vec2{0, height});
        e->Add<CircleCollider2D>().SetRadius(0.2f);
        e->Add<LightCollision>();
        e->Add<Rigidbody2D>();
        return e;
    }

    EntityRef star;
    SpriteRenderer* sprite = nullptr;
    StarPickup* pickup = nullptr;
};

TEST_F(StarPickupTest, FirstEntryOfTheCharacterCountsOnceAndHidesTheStar) {
    EntityRef character = Ball("LightCharacter", 1.5f);
    Frames(1);  // first frames: the contact flags are cleared
    Collider* collider = star->Get<Collider>();
    int frames = 0;
    while (LightCollision::Flags(*world).NrOfStarsCollected == 0 && frames++ < 120) Frames(1);
    ASSERT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 1);
    EXPECT_TRUE(pickup->IsTaken());
    EXPECT_FALSE(sprite->IsEnabled());
    Frames(1);
    EXPECT_FALSE(collider->IsEnabled());

    // Thrown back up through the star and falling through it again: still one.
    character->SetPosition(Vec2{0, -1.5f});
    character->Get<Rigidbody2D>()->SetVelocity({0, 8});
    Frames(120);
    EXPECT_LT(character->Position().y, -1.5f);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 1);
    EXPECT_EQ(log.Count("Nr. of stars collected: 1"), 1);
}

TEST_F(StarPickupTest, ThePickupSparklesAndSoundsOnceAndOnlyForTheCharacter) {
    AddSoundManager({"GainStar1", "CoinPickup1"});
    EntityRef sparkle = world->CreateEntity("Sparkle");
    sparkle->SetParent(star, false);
    sparkle->SetActive(false);
    pickup->PickupEffect = sparkle;
    pickup->SoundName = "GainStar1";
    EntityRef rock = Ball("Rock", 1.5f);
    Frames(90);  // a rock passes through: nothing
    EXPECT_FALSE(sparkle->ActiveSelf());
    EXPECT_TRUE(Played().empty());
    world->Destroy(rock);

    EntityRef character = Ball("LightCharacter", 1.5f);
    int frames = 0;
    while (!pickup->IsTaken() && frames++ < 120) Frames(1);
    ASSERT_TRUE(pickup->IsTaken());
    EXPECT_TRUE(sparkle->ActiveSelf());
    EXPECT_EQ(Played(), std::vector<std::string>{"GainStar1"});
    character->SetPosition(Vec2{0, -1.5f});
    character->Get<Rigidbody2D>()->SetVelocity({0, 8});
    Frames(120);
    EXPECT_EQ(Played(), std::vector<std::string>{"GainStar1"}) << "a second pass is silent";
}

TEST_F(StarPickupTest, OtherBodiesPassWithoutTakingIt) {
    Ball("Rock", 1.5f);
    Frames(120);
    EXPECT_FALSE(pickup->IsTaken());
    EXPECT_TRUE(sprite->IsEnabled());
    EXPECT_TRUE(star->Get<Collider>()->IsEnabled());
}

}  // namespace
}  // namespace brasvel::test
