// The World's context: one object per key type (shared flags made on first use, objects
// emplaced under a key, systems), kept across scene loads, never shared between two Worlds,
// gone with its World, the last made first.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

class WorldContextTest : public WorldFixture {};

TEST_F(WorldContextTest, OneValuePerTypeKeptAcrossSceneLoads) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [{"name": "X"}]})");
    MakeWorld();
    LevelFlags& flags = world->Context().Get<LevelFlags>();
    EXPECT_FALSE(flags.died);
    flags.died = true;
    flags.stars = 2;
    EXPECT_FALSE(world->Context().Get<OtherFlags>().died);  // a different type is its own value
    ASSERT_TRUE(world->Director().LoadSceneNow(0));
    Frames(2);
    EXPECT_EQ(&world->Context().Get<LevelFlags>(), &flags);
    EXPECT_TRUE(world->Context().Get<LevelFlags>().died);
    EXPECT_EQ(world->Context().Get<LevelFlags>().stars, 2);
}

TEST_F(WorldContextTest, TwoWorldsNeverShareAndAFreshWorldStartsClean) {
    MakeWorld();
    world->Context().Get<LevelFlags>().died = true;
    WorldEngine second(log, types, assets.Path());
    EXPECT_FALSE(second.Context().Get<LevelFlags>().died);
    second.Context().Get<LevelFlags>().stars = 3;
    EXPECT_EQ(world->Context().Get<LevelFlags>().stars, 0);
    MakeWorld();  // the old World and its state are gone
    EXPECT_FALSE(world->Context().Get<LevelFlags>().died);
}

// A client of an outside service and the class that implements it.
class Counter {
  public:
    virtual ~Counter() = default;
    virtual int Count() const = 0;
};
class FixedCounter final : public Counter {
  public:
    explicit FixedCounter(int n) : n_(n) {}
    int Count() const override { return n_; }

  private:
    int n_;
};

TEST_F(WorldContextTest, AnObjectIsFoundUnderTheKeyItWasEmplacedUnderOnly) {
    MakeWorld();
    WorldContext& context = world->Context();
    EXPECT_EQ(context.Find<Counter>(), nullptr);
    Counter& counter = context.Emplace<Counter>(std::make_unique<FixedCounter>(7));
    EXPECT_EQ(context.Find<Counter>(), &counter);
    EXPECT_EQ(context.Find<FixedCounter>(), nullptr);  // not by the class behind the key
    EXPECT_EQ(context.Find<Counter>()->Count(), 7);
    FixedCounter& own = context.Emplace<FixedCounter>(3);  // its own key is another object
    EXPECT_EQ(context.Find<FixedCounter>(), &own);
    EXPECT_EQ(context.Find<Counter>(), &counter);
}

TEST_F(WorldContextTest, ASecondObjectOfAKeyIsRefusedAndTheFirstStays) {
    MakeWorld();
    WorldContext& context = world->Context();
    LevelFlags& flags = context.Get<LevelFlags>();
    flags.stars = 2;
    EXPECT_THROW(context.Emplace<LevelFlags>(), std::logic_error);  // made on first use
    Counter& counter = context.Emplace<Counter>(std::make_unique<FixedCounter>(1));
    EXPECT_THROW(context.Emplace<Counter>(std::make_unique<FixedCounter>(2)), std::logic_error);
    EXPECT_EQ(&context.Get<LevelFlags>(), &flags);
    EXPECT_EQ(context.Get<LevelFlags>().stars, 2);
    EXPECT_EQ(context.Find<Counter>(), &counter);
    EXPECT_EQ(counter.Count(), 1);
}

// Notes its end in a list that outlives it, and reads the object made before it as it ends.
struct Witness {
    Witness(std::vector<std::string>& ends, std::string name, const Witness* before)
        : ends(ends), name(std::move(name)), before(before) {}
    ~Witness() { ends.push_back(name + (before ? " after " + before->name : "")); }
    std::vector<std::string>& ends;
    std::string name;
    const Witness* before;
};
struct LaterWitness : Witness {
    using Witness::Witness;
};

TEST_F(WorldContextTest, ObjectsEndWithTheirWorldTheLastMadeFirst) {
    std::vector<std::string> ends;
    MakeWorld();
    const Witness& first = world->Context().Emplace<Witness>(ends, "first", nullptr);
    world->Context().Emplace<LaterWitness>(ends, "second", &first);
    world.reset();
    EXPECT_EQ(ends, (std::vector<std::string>{"second after first", "first"}));
}

// A system takes part in the frame and is the one object of its key; a context object does not.
class FramePump : public System {
  public:
    void LateFrame(World&) override { ++frames; }
    int frames = 0;
};
class EarlyPump : public FramePump {
  public:
    int Order() const override { return -1; }
};
class IdlePump : public FramePump {};

TEST_F(WorldContextTest, SystemsRunInTheFrameInTheirOrderAndAreFoundUnderTheirKey) {
    MakeWorld();
    FramePump& late = world->AddSystem(std::make_unique<FramePump>());
    FramePump& early = world->AddSystem<EarlyPump>(std::make_unique<EarlyPump>());
    IdlePump& idle = world->Context().Emplace<IdlePump>();
    Frames(2);
    EXPECT_EQ(late.frames, 2);
    EXPECT_EQ(early.frames, 2);
    EXPECT_EQ(idle.frames, 0);
    EXPECT_EQ(world->Context().Find<FramePump>(), &late);
    EXPECT_EQ(world->Context().Find<EarlyPump>(), &early);
    ASSERT_EQ(world->Systems().size(), 2u);
    EXPECT_EQ(world->Systems()[0], &early);
    EXPECT_EQ(world->Systems()[1], &late);
    EXPECT_THROW(world->AddSystem(std::make_unique<FramePump>()), std::logic_error);
    EXPECT_EQ(world->Systems().size(), 2u);  // a refused system takes no part in the frame
}

}  // namespace
}  // namespace brasvel::test
