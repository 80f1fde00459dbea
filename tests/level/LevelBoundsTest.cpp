// The level's bounds: the character dies once its centre leaves the level's rectangle on any
// side (also as a position that is not a number), and not while it is inside, switched off, or
// already dead or through the finish.
#include <gtest/gtest.h>

#include <limits>

#include "level/LevelBounds.h"
#include "level/LightCollision.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

class LevelBoundsTest : public GameWorldFixture {
  protected:
    LevelBoundsTest() {
        MakeGameWorld(1);
        character = world->CreateEntity("Character");
        bounds = &world->CreateEntity("Bounds")->Add<LevelBounds>();
        bounds->Character = character;
        bounds->Min = {-9.5f, -5.8f};
        bounds->Max = {9.5f, 7.5f};
        Frame();
    }
    void Frame() { world->RunFrame(FrameClock::kFixedStep); }
    bool Died() const { return LightCollision::Flags(*world).PlayerDied; }

    EntityRef character;
    LevelBounds* bounds = nullptr;
};

struct Where {
    const char* name;
    Vec2 at;
    bool dies;
};

class LevelBoundsWhereTest : public LevelBoundsTest, public ::testing::WithParamInterface<Where> {};

TEST_P(LevelBoundsWhereTest, TheCharacterDiesOnceItsCentreIsOutside) {
    character->SetPosition(Vec3{GetParam().at.x, GetParam().at.y, 0});
    Frame();
    EXPECT_EQ(Died(), GetParam().dies);
    EXPECT_EQ(log.Count("Left the level!"), GetParam().dies ? 1 : 0);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Places, LevelBoundsWhereTest,
    ::testing::Values(Where{"Inside", {0, 0}, false}, Where{"OnTheEdge", {9.5f, 7.5f}, false},
                      Where{"AboveTheTop", {0, 7.6f}, true}, Where{"PastTheLeft", {-9.6f, 0}, true},
                      Where{"PastTheRight", {9.6f, 3}, true},
                      Where{"UnderTheBottom", {2, -5.9f}, true}, Where{"FarAway", {0, 1e6f}, true},
                      Where{"NotANumber", {kNaN, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelBoundsTest, OnlyALiveCharacterStillInPlayDies) {
    character->SetPosition(Vec3{0, 20, 0});
    LightCollision::Flags(*world).WinLevel = true;
    Frame();
    EXPECT_FALSE(Died()) << "through the finish first";
    LightCollision::Flags(*world).WinLevel = false;
    character->SetActive(false);
    Frame();
    EXPECT_FALSE(Died()) << "switched off: already dead or won";
    character->SetActive(true);
    Frame();
    EXPECT_TRUE(Died());
    LightCollision::Flags(*world).PlayerDied = false;  // the lose sequence took it
    Frame();
    EXPECT_TRUE(Died()) << "still outside: still dead";
    EXPECT_EQ(log.Count("Left the level!"), 2);
}

}  // namespace
}  // namespace brasvel::test
