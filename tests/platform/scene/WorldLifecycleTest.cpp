// The hosting contract's order of hooks, entity references and destruction.
#include <gmock/gmock.h>

#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

class WorldLifecycleTest : public WorldFixture {};

TEST_F(WorldLifecycleTest, SceneLoadRunsCreateEnableThenAllFirstFramesBeforeAnyEachFrame) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "P", "components": [{"type": "HookRecorder"}]},
        {"name": "Q", "components": [{"type": "HookRecorder"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    Frames(1);
    EXPECT_THAT(Lines(), ElementsAre("P.OnCreate", "P.OnEnable", "Q.OnCreate", "Q.OnEnable",
                                     "P.OnFirstFrame", "Q.OnFirstFrame", "P.OnFrame", "Q.OnFrame"));
}

TEST_F(WorldLifecycleTest, InactiveEntityIsCreatedWhenFirstActivated) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "Later", "active": false, "components": [{"type": "HookRecorder"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    Frames(2);
    EXPECT_TRUE(Lines().empty());
    w.ForEachEntity([](Entity& e) { e.SetActive(true); });
    EXPECT_THAT(Lines(), ElementsAre("Later.OnCreate", "Later.OnEnable"));
    Frames(1);
    EXPECT_THAT(Lines(), ElementsAre("Later.OnCreate", "Later.OnEnable", "Later.OnFirstFrame",
                                     "Later.OnFrame"));
    // Deactivate and activate again: no second OnCreate or OnFirstFrame.
    w.Find("Later")->SetActive(false);
    w.ForEachEntity([](Entity& e) { e.SetActive(true); });
    Frames(1);
    EXPECT_EQ(log.Count("Later.OnCreate"), 1);
    EXPECT_EQ(log.Count("Later.OnFirstFrame"), 1);
    EXPECT_EQ(log.Count("Later.OnDisable"), 1);
    EXPECT_EQ(log.Count("Later.OnEnable"), 2);
}

// A system that activates an entity in the pointer phase, as a pointer hook would.
class ActivateInPointerPhase : public System {
  public:
    explicit ActivateInPointerPhase(std::string name) : name_(std::move(name)) {}
    void PointerPhase(World& w) override {
        if (done_) return;
        done_ = true;
        w.ForEachEntity([&](Entity& e) {
            if (e.Name() == name_) e.SetActive(true);
        });
    }

  private:
    std::string name_;
    bool done_ = false;
};

TEST_F(WorldLifecycleTest, EntityActivatedByPointerHookRunsItsFrameInTheSameFrame) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "Hidden", "active": false, "components": [{"type": "HookRecorder"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    w.AddSystem(std::make_unique<ActivateInPointerPhase>("Hidden"));
    Frames(1);
    EXPECT_THAT(Lines(), ElementsAre("Hidden.OnCreate", "Hidden.OnEnable", "Hidden.OnFirstFrame",
                                     "Hidden.OnFrame"));
}

class Spawner : public Behaviour {
  public:
    void OnFrame() override {
        if (spawned_) return;
        spawned_ = true;
        EntityRef e = GetWorld().CreateEntity("Spawned");
        e->Add<HookRecorder>();
        // Destroying another entity during the pass must not break the pass.
        GetWorld().Destroy(GetWorld().Find("Victim"));
    }

  private:
    bool spawned_ = false;
};

TEST_F(WorldLifecycleTest, EntityCreatedDuringPlayStartsBeforeItsFirstFrame) {
    WorldEngine& w = MakeWorld();
    w.CreateEntity("Spawner")->Add<Spawner>();
    w.CreateEntity("Victim")->Add<HookRecorder>();
    Frames(2);
    EXPECT_THAT(Lines("Spawned."), ElementsAre("Spawned.OnCreate", "Spawned.OnEnable",
                                               "Spawned.OnFirstFrame", "Spawned.OnFrame"));
    // Once destroyed, the victim gets no more frames; it goes at the end of the frame.
    EXPECT_THAT(Lines("Victim."),
                ElementsAre("Victim.OnCreate", "Victim.OnEnable", "Victim.OnFirstFrame",
                            "Victim.OnDisable", "Victim.OnDestroy"));
    EXPECT_FALSE(w.Find("Victim"));
}

TEST_F(WorldLifecycleTest, ReferencesGoStaleWhenTargetsAreDestroyedAndChildrenDieWithParent) {
    WorldEngine& w = MakeWorld();
    EntityRef parent = w.CreateEntity("Parent");
    EntityRef child = w.CreateEntity("Child", parent);
    EntityRef grandchild = w.CreateEntity("Grandchild", child);
    Ref<HookRecorder> rec(&grandchild->Add<HookRecorder>());
    w.Destroy(parent);
    EXPECT_TRUE(parent && child && rec);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(rec);
    // A new entity reusing the slot does not revive the old reference.
    EntityRef fresh = w.CreateEntity("Fresh");
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(parent);
    EXPECT_EQ(w.EntityCount(), 1u);
}

// On its way out, makes one more child of its own parent (as an effect left behind might).
class LeavesAChild : public Component {
  public:
    void OnDestroy() override {
        Entity* parent = GetEntity().Parent().Get();
        if (parent) GetWorld().CreateEntity("Late", parent->Ref());
    }
};

TEST_F(WorldLifecycleTest, AChildMadeWhileItsParentIsTornDownGoesWithIt) {
    WorldEngine& w = MakeWorld();
    EntityRef parent = w.CreateEntity("Parent");
    for (int i = 0; i < 3; ++i) w.CreateEntity("Piece", parent)->Add<LeavesAChild>();
    EntityRef keep = w.CreateEntity("Keep");
    w.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(w.Find("Late"));
    EXPECT_FALSE(w.Find("Piece"));
    EXPECT_TRUE(keep);
    EXPECT_EQ(w.EntityCount(), 1u);
}

// Until the frame ends, "destroying" follows the subtree as it stands: what is under the
// destroyed entity then goes with it, what was moved out of it stays.
TEST_F(WorldLifecycleTest, ADestroyedEntitysSubtreeIsDestroyingUntilTheFrameEnds) {
    WorldEngine& w = MakeWorld();
    EntityRef parent = w.CreateEntity("Parent");
    EntityRef child = w.CreateEntity("Child", parent);
    EntityRef grandchild = w.CreateEntity("Grandchild", child);
    EntityRef movedOut = w.CreateEntity("MovedOut", parent);
    EntityRef destroyedAndMovedOut = w.CreateEntity("DestroyedAndMovedOut", parent);
    EntityRef other = w.CreateEntity("Other");
    w.Destroy(parent);
    w.Destroy(destroyedAndMovedOut);
    EntityRef late = w.CreateEntity("Late", child);
    movedOut->SetParent(other);
    destroyedAndMovedOut->SetParent(other);
    for (EntityRef e : {parent, child, grandchild, late, destroyedAndMovedOut})
        EXPECT_TRUE(e->IsDestroying());
    EXPECT_FALSE(movedOut->IsDestroying());
    EXPECT_FALSE(other->IsDestroying());
    Frames(1);
    for (EntityRef e : {parent, child, grandchild, late, destroyedAndMovedOut}) EXPECT_FALSE(e);
    EXPECT_TRUE(movedOut);
    EXPECT_EQ(w.EntityCount(), 2u);
}

TEST_F(WorldLifecycleTest, DestroyAfterSecondsUsesScaledTime) {
    WorldEngine& w = MakeWorld();
    EntityRef e = w.CreateEntity("Timed");
    w.Destroy(e, 0.5f);
    Frames(29);
    EXPECT_TRUE(e);
    w.SetTimeScale(0);
    Frames(100);
    EXPECT_TRUE(e);
    w.SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(e);
}

TEST_F(WorldLifecycleTest, WorldPlacementComposesThroughParents) {
    WorldEngine& w = MakeWorld();
    EntityRef parent = w.CreateEntity("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    EntityRef child = w.CreateEntity("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child->Position().x, 10, 1e-4);
    EXPECT_NEAR(child->Position().y, 2, 1e-4);
    EXPECT_NEAR(child->Rotation().z, 90, 1e-4);
    // Re-parenting to the top level keeps the world placement.
    child->SetParent({});
    EXPECT_NEAR(child->LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(child->LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-4);
    // And back under it, at a given world position.
    child->SetParent(parent);
    child->SetPosition(Vec2{10, 4});
    EXPECT_NEAR(child->LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->LocalPosition().y, 0, 1e-4);
}

TEST_F(WorldLifecycleTest, FindSeesOnlyActiveEntities) {
    WorldEngine& w = MakeWorld();
    EntityRef a = w.CreateEntity("Star");
    a->SetTag("Pickup");
    EntityRef b = w.CreateEntity("Star");
    b->SetTag("Pickup");
    b->SetActive(false);
    EXPECT_EQ(w.FindAllWithTag("Pickup").size(), 1u);
    EXPECT_TRUE(w.Find("Star") == a);
    EXPECT_TRUE(a->FindChild("x") == EntityRef());
}

TEST_F(WorldLifecycleTest, PhysicsStepsRunAtFiftyHertzAndDropABacklog) {
    WorldEngine& w = MakeWorld();
    auto& rec = w.CreateEntity("Body")->Add<HookRecorder>();
    Frames(60);  // one second at 60 frames per second
    EXPECT_EQ(rec.physicsSteps, 50);
    // A five-second stall (window in the background) does not replay 250 steps.
    rec.physicsSteps = 0;
    w.RunFrame(5.0f);
    EXPECT_LE(rec.physicsSteps, 5);
    EXPECT_FLOAT_EQ(w.Time().unscaledDeltaTime, FrameClock::kMaxDelta);
    // Time scale 0 stops physics.
    rec.physicsSteps = 0;
    w.SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(rec.physicsSteps, 0);
}

TEST_F(WorldLifecycleTest, PersistentEntitySurvivesSceneLoads) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [{"name": "InA"}]})");
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "InB"}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    EntityRef keeper = w.CreateEntity("Keeper");
    w.MarkSurvivesSceneLoad(*keeper);
    EntityRef inA = w.Find("InA");
    ASSERT_TRUE(w.LoadScene("B"));
    EXPECT_TRUE(inA);  // the load happens at the end of the frame
    Frames(1);
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(w.Find("InB"));
    EXPECT_EQ(w.ActiveSceneName(), "B");
}

TEST_F(WorldLifecycleTest, OperationsAreCalledByNameWithTheirArgument) {
    WorldEngine& w = MakeWorld();
    auto& rec = w.CreateEntity("R")->Add<HookRecorder>();
    EXPECT_TRUE(w.Scheduling().CallOperation(rec, "Ping", std::monostate{}));
    EXPECT_TRUE(w.Scheduling().CallOperation(rec, "PingInt", 7));
    EXPECT_TRUE(w.Scheduling().CallOperation(rec, "PingText", std::string("MainMenu")));
    EXPECT_FALSE(w.Scheduling().CallOperation(rec, "PingInt", std::string("wrong kind")));
    EXPECT_FALSE(w.Scheduling().CallOperation(rec, "Missing", std::monostate{}));
    EXPECT_THAT(Lines("R.Ping"), ElementsAre("R.Ping", "R.PingInt 7", "R.PingText MainMenu"));
}

}  // namespace
}  // namespace brasvel::test

namespace brasvel::test {
namespace {

// A scene plays the same whatever ran before it: its frames count from 1 and its physics steps
// start on a fresh accumulator (here the 0.005 s the old scene left over would make its first
// 0.015 s frame take a step).
TEST_F(WorldLifecycleTest, ASceneStartsItsFrameCountAndPhysicsStepsAfresh) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": []})");
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [
      {"name": "R", "components": [{"type": "HookRecorder"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    Frames(1, 0.03f);
    EXPECT_EQ(w.Time().sceneFrame, 1u);
    ASSERT_TRUE(w.LoadScene(1));
    Frames(1, 0.015f);  // 0.005 s left over; the load happens at this frame's end
    auto* r = w.Find("R")->Get<HookRecorder>();
    ASSERT_NE(r, nullptr);
    Frames(1, 0.015f);
    EXPECT_EQ(w.Time().sceneFrame, 1u);
    EXPECT_EQ(w.Time().frame, 3u);
    EXPECT_EQ(r->physicsSteps, 0);
    Frames(1, 0.01f);
    EXPECT_EQ(r->physicsSteps, 1);
    EXPECT_EQ(w.Time().sceneFrame, 2u);
}

}  // namespace
}  // namespace brasvel::test
