// Shared state owned by the World: one value per type, kept across scene loads, never shared
// between two Worlds, gone with its World.
#include <memory>

#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

struct LevelFlags {
    bool died = false;
    int stars = 0;
};
struct OtherFlags {
    bool died = false;
};

class WorldStateTest : public WorldFixture {};

TEST_F(WorldStateTest, OneValuePerTypeKeptAcrossSceneLoads) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [{"name": "X"}]})");
    MakeWorld();
    LevelFlags& flags = world->State<LevelFlags>();
    EXPECT_FALSE(flags.died);
    flags.died = true;
    flags.stars = 2;
    EXPECT_FALSE(world->State<OtherFlags>().died);  // a different type is its own value
    ASSERT_TRUE(world->LoadSceneNow(0));
    Frames(2);
    EXPECT_EQ(&world->State<LevelFlags>(), &flags);
    EXPECT_TRUE(world->State<LevelFlags>().died);
    EXPECT_EQ(world->State<LevelFlags>().stars, 2);
}

TEST_F(WorldStateTest, TwoWorldsNeverShareAndAFreshWorldStartsClean) {
    MakeWorld();
    world->State<LevelFlags>().died = true;
    World second(log, types, assets.Path());
    EXPECT_FALSE(second.State<LevelFlags>().died);
    second.State<LevelFlags>().stars = 3;
    EXPECT_EQ(world->State<LevelFlags>().stars, 0);
    MakeWorld();  // the old World and its state are gone
    EXPECT_FALSE(world->State<LevelFlags>().died);
}

}  // namespace
}  // namespace brasvel::test
