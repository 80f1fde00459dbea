// A character that leaves the level dies and the level reloads, through the real host: the
// gravity switch of level 7 throws the ball off the top. Every shipped level's bounds
// hold what the level is played on: the character's start, its stars and its finish.
#include <gtest/gtest.h>

#include <fstream>

#include "level/LevelBounds.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

// Where an element of the level's UI is on a 1280x720 screen at the level's first frame.
Vec2 UiCentre(const std::string& level, const std::string& name) {
    TempDir probe;
    GameRun run(probe.Path(), level, {}, 1280, 720);
    run.Frames(1);
    World& world = run.GetWorld();
    UiSystem* ui = world.Context().Find<UiSystem>();
    ui->Layout(world);
    for (const UiElement& e : ui->LastLayout().Elements())
        if (e.entity->Name() == name)
            return {e.screen.x + e.screen.w / 2, e.screen.y + e.screen.h / 2};
    ADD_FAILURE() << "no " << name << " in level " << level;
    return {};
}

class GravitySwitchTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GravitySwitchTest, ThrownOffTheTopTheBallDiesAndTheLevelReloads) {
    const std::string level = GetParam();
    const Vec2 toggle = UiCentre(level, "GravityToggle");
    TempDir data;
    const auto replay = data.Path() / "up.txt";
    // A tap in open space lets the ball fall; the switch then turns its gravity upwards.
    std::ofstream(replay) << "screen 1280 720\n30 down 900 650\n31 up 900 650\n40 down " << toggle.x
                          << " " << toggle.y << "\n41 up " << toggle.x << " " << toggle.y << "\n";
    GameRun run(data.Path(), level, replay.string());
    ASSERT_TRUE(run.Started());
    const int lost = run.FramesUntil([&] { return run.Logged("Reset Current Level!"); }, 400);
    ASSERT_GT(lost, 0) << "the ball flew off and nothing happened";
    EXPECT_EQ(run.Count("Left the level!"), 1);
    EXPECT_FALSE(run.Logged("Player Died!")) << "no enemy on the way up";
    const int loads = run.Count("Reset Current Level!");
    ASSERT_TRUE(run.Frames(90));
    EntityRef character = run.GetWorld().FindWithTag("LightCharacter");
    ASSERT_TRUE(character);
    EXPECT_TRUE(character->ActiveInHierarchy()) << "the level was loaded again";
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), std::stoi(level));
    EXPECT_EQ(run.Count("Reset Current Level!"), loads) << "and plays on";
}

INSTANTIATE_TEST_SUITE_P(Levels, GravitySwitchTest, ::testing::Values("7"),
                         [](const auto& info) { return std::string("Level") + info.param; });

TEST(LevelBoundsDataTest, EveryLevelsBoundsHoldItsStartItsStarsAndItsFinish) {
    for (int level = 1; level <= 45; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempDir data;
        GameRun run(data.Path(), std::to_string(level));
        ASSERT_TRUE(run.Frames(1));
        World& world = run.GetWorld();
        const std::vector<LevelBounds*> all = world.FindComponents<LevelBounds>();
        ASSERT_EQ(all.size(), 1u);
        const LevelBounds& bounds = *all.front();
        ASSERT_TRUE(bounds.Character);
        EXPECT_TRUE(bounds.Character->CompareTag("LightCharacter"));
        EXPECT_TRUE(bounds.Contains(bounds.Character->Position().XY()));
        EntityRef finish = world.FindWithTag("FinishLine");
        ASSERT_TRUE(finish);
        EXPECT_TRUE(bounds.Contains(finish->Position().XY()));
        const std::vector<EntityRef> stars = world.FindAllWithTag("Star");
        EXPECT_EQ(stars.size(), 3u);
        for (const EntityRef& star : stars) EXPECT_TRUE(bounds.Contains(star->Position().XY()));
    }
}

}  // namespace
}  // namespace brasvel::test
