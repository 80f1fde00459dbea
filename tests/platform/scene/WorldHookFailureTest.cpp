// A hook that throws, on whichever path the World calls it, ends that hook's run with one log
// line naming the class, hook and entity; the frame and the other behaviours go on.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

class Thrower : public Behaviour {
  public:
    static void Describe(ClassTable<Thrower>& t) {
        t.Method<&Thrower::Fail>().Routine<&Thrower::FailLater>();
    }
    void Fail() { throw std::runtime_error("boom"); }
    Task FailLater() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    void OnCreate() override { Maybe("OnCreate"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnFirstFrame() override { Maybe("OnFirstFrame"); }
    void OnFrame() override { Maybe("OnFrame"); }
    void OnPhysicsStep() override { Maybe("OnPhysicsStep"); }
    void OnApplicationPause(bool) override { Maybe("OnApplicationPause"); }

    // The hook to fail once, kept in the World: OnCreate runs before a field could be set.
    struct Armed {
        std::string hook;
    };

  private:
    void Maybe(const char* hook) {
        std::string& armed = GetWorld().Context().Get<Armed>().hook;
        if (armed != hook) return;
        armed.clear();
        throw std::runtime_error("boom");
    }
};

// An engine component (not a behaviour) whose OnDestroy fails.
class FragileComponent : public Component {
  protected:
    void OnDestroy() override { throw std::runtime_error("boom"); }
};

struct FailureCase {
    const char* name;
    const char* hook;  // armed in Thrower before it is added
    std::function<void(World&, Entity&)> trigger;
    const char* line;
};

class WorldHookFailureTest : public WorldFixture,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WorldHookFailureTest, IsLoggedAndTheFrameGoesOn) {
    const FailureCase& c = GetParam();
    types.Register<Thrower>();
    types.Register<FragileComponent>();
    WorldEngine& w = MakeWorld();
    EntityRef other = w.CreateEntity("Other");
    other->Add<HookRecorder>();
    Frames(1);
    w.Context().Get<Thrower::Armed>().hook = c.hook;
    EntityRef e = w.CreateEntity("T");
    e->Add<Thrower>();
    e->Add<FragileComponent>();
    EXPECT_NO_THROW({
        Frames(1);
        c.trigger(w, *e);
        Frames(2);
    });
    EXPECT_EQ(log.Count(c.line), 1) << "log lines:\n" << ::testing::PrintToString(log.Captured());
    EXPECT_EQ(log.Count("Other.OnFrame"), 4);
}

void Nothing(World&, Entity&) {}

INSTANTIATE_TEST_SUITE_P(
    EveryPath, WorldHookFailureTest,
    ::testing::Values(
        FailureCase{"OnCreate", "OnCreate", Nothing, "Thrower.OnCreate failed on 'T': boom"},
        FailureCase{"OnEnable", "OnEnable", Nothing, "Thrower.OnEnable failed on 'T': boom"},
        FailureCase{"OnFirstFrame", "OnFirstFrame", Nothing,
                    "Thrower.OnFirstFrame failed on 'T': boom"},
        FailureCase{"OnFrame", "OnFrame", Nothing, "Thrower.OnFrame failed on 'T': boom"},
        FailureCase{"OnPhysicsStep", "OnPhysicsStep", [](World&, Entity&) {},
                    "Thrower.OnPhysicsStep failed on 'T': boom"},
        FailureCase{"OnDisable", "OnDisable", [](World&, Entity& e) { e.SetActive(false); },
                    "Thrower.OnDisable failed on 'T': boom"},
        FailureCase{"OnDestroyWithItsEntity", "OnDestroy",
                    [](World& w, Entity& e) { w.Destroy(&e); },
                    "Thrower.OnDestroy failed on 'T': boom"},
        FailureCase{"OnDestroyOfTheComponentAlone", "OnDestroy",
                    [](World& w, Entity& e) { w.DestroyComponent(*e.Get<Thrower>()); },
                    "Thrower.OnDestroy failed on 'T': boom"},
        FailureCase{"EngineComponentOnDestroy", "",
                    [](World& w, Entity& e) { w.DestroyComponent(*e.Get<FragileComponent>()); },
                    "FragileComponent.OnDestroy failed on 'T': boom"},
        FailureCase{
            "OnApplicationPause", "OnApplicationPause",
            [](World& w, Entity&) { Engine(w).Scheduling().BroadcastApplicationPause(true); },
            "Thrower.OnApplicationPause failed on 'T': boom"},
        FailureCase{"OperationCalledByName", "",
                    [](World& w, Entity& e) {
                        Engine(w).Scheduling().CallOperation(*e.Get<Thrower>(), "Fail",
                                                             std::monostate{});
                    },
                    "Thrower.Fail failed on 'T': boom"},
        FailureCase{"DelayedCall", "",
                    [](World&, Entity& e) { e.Get<Thrower>()->Invoke("Fail", 0); },
                    "Thrower.Fail failed on 'T': boom"},
        FailureCase{"TimedTask", "",
                    [](World&, Entity& e) { e.Get<Thrower>()->StartTask("FailLater"); },
                    "Task of Thrower on 'T' failed: boom"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
