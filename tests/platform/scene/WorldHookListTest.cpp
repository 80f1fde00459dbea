// The frame loop visits each frame (each step) only the behaviours whose class overrides
// OnFrame (OnPhysicsStep): the others still start, in the same order and frame as before.
#include <gmock/gmock.h>

#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

// Overrides neither OnFrame nor OnPhysicsStep.
class FirstFrameOnly : public Behaviour {
  public:
    void OnFirstFrame() override { GetWorld().Log().Write(GetEntity().Name() + ".OnFirstFrame"); }
};

// Inherits its OnFrame from a class between it and Behaviour.
class CountsFrames : public Behaviour {
  public:
    int frames = 0, steps = 0;
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++steps; }
};
class InheritsFrame : public CountsFrames {};

// A subclass of a class that leaves OnFrame, overriding it after all.
class FramesAfterAll : public FirstFrameOnly {
  public:
    void OnFrame() override { GetWorld().Log().Write(GetEntity().Name() + ".OnFrame"); }
};

// Overrides both hooks and calls the base's versions from them, as an override may.
class CallsTheBase : public Behaviour {
  public:
    int frames = 0, steps = 0;
    void OnFrame() override {
        ++frames;
        Behaviour::OnFrame();
    }
    void OnPhysicsStep() override {
        ++steps;
        Behaviour::OnPhysicsStep();
    }
};

class ActivateInPointerPhase : public System {
  public:
    explicit ActivateInPointerPhase(EntityRef e) : e_(e) {}
    void PointerPhase(World&) override {
        if (e_) e_->SetActive(true);
    }

  private:
    EntityRef e_;
};

class WorldHookListTest : public WorldFixture {};

TEST_F(WorldHookListTest, OverriddenHooksKeepRunningInheritedOnesIncluded) {
    WorldEngine& w = MakeWorld();
    w.CreateEntity("Quiet")->Add<FirstFrameOnly>();
    auto& direct = w.CreateEntity("Direct")->Add<CountsFrames>();
    auto& inherited = w.CreateEntity("Inherited")->Add<InheritsFrame>();
    Frames(10, FrameClock::kFixedStep);
    EXPECT_EQ(direct.frames, 10);
    EXPECT_EQ(inherited.frames, 10);
    EXPECT_EQ(direct.steps, 10);
    EXPECT_EQ(inherited.steps, 10);
    EXPECT_THAT(Lines(), ElementsAre("Quiet.OnFirstFrame"));
}

TEST_F(WorldHookListTest, BehaviourWithoutOnFrameActivatedMidFrameStartsInItsPlaceOnce) {
    // Activated in the pointer phase, it starts in the each-frame pass, between the each-frame
    // hooks of the behaviours before and after it.
    WorldEngine& w = MakeWorld();
    w.CreateEntity("Quiet")->Add<FirstFrameOnly>();  // found to need no frames in frame 1
    w.CreateEntity("Before")->Add<HookRecorder>();
    EntityRef late = w.CreateEntity("Late");
    late->Add<FirstFrameOnly>();
    late->SetActive(false);
    w.CreateEntity("After")->Add<HookRecorder>();
    Frames(1);
    log.ClearCaptured();
    w.AddSystem(std::make_unique<ActivateInPointerPhase>(late));
    Frames(3);
    EXPECT_THAT(Lines(),
                ElementsAre("Before.OnFrame", "Late.OnFirstFrame", "After.OnFrame",
                            "Before.OnFrame", "After.OnFrame", "Before.OnFrame", "After.OnFrame"));
}

TEST_F(WorldHookListTest, InstancesMadeOnceTheirClassIsKnownStartInTheirPlaceToo) {
    // FirstFrameOnly is known to leave its hooks after frame 1; instances made after that skip
    // those calls, yet one activated mid-frame still starts between its neighbours, and a
    // subclass that overrides OnFrame keeps getting it.
    WorldEngine& w = MakeWorld();
    w.CreateEntity("Quiet")->Add<FirstFrameOnly>();
    Frames(2);
    log.ClearCaptured();
    w.CreateEntity("Before")->Add<HookRecorder>();
    EntityRef late = w.CreateEntity("Late");
    late->Add<FirstFrameOnly>();
    late->SetActive(false);
    w.CreateEntity("Sub")->Add<FramesAfterAll>();
    w.CreateEntity("After")->Add<HookRecorder>();
    Frames(1);
    log.ClearCaptured();
    w.AddSystem(std::make_unique<ActivateInPointerPhase>(late));
    Frames(2);
    EXPECT_THAT(Lines(),
                ElementsAre("Before.OnFrame", "Late.OnFirstFrame", "Sub.OnFrame", "After.OnFrame",
                            "Before.OnFrame", "Sub.OnFrame", "After.OnFrame"));
}

TEST_F(WorldHookListTest, AnOverrideThatCallsTheBaseKeepsItsHooksAndSoDoLaterInstances) {
    WorldEngine& w = MakeWorld();
    auto& first = w.CreateEntity("First")->Add<CallsTheBase>();
    Frames(3, FrameClock::kFixedStep);
    auto& later = w.CreateEntity("Later")->Add<CallsTheBase>();  // made once its class ran
    Frames(3, FrameClock::kFixedStep);
    EXPECT_EQ(first.frames, 6);
    EXPECT_EQ(first.steps, 6);
    EXPECT_EQ(later.frames, 3);
    EXPECT_EQ(later.steps, 3);
}

TEST_F(WorldHookListTest, WhetherAClassOverridesAHookIsKnownFromItsType) {
    static_assert(!Behaviour::kOverridesOnFrame<FirstFrameOnly>);
    static_assert(!Behaviour::kOverridesOnPhysicsStep<FirstFrameOnly>);
    static_assert(Behaviour::kOverridesOnFrame<CountsFrames>);
    static_assert(Behaviour::kOverridesOnFrame<InheritsFrame>);  // from the class between
    static_assert(Behaviour::kOverridesOnPhysicsStep<InheritsFrame>);
    static_assert(Behaviour::kOverridesOnFrame<FramesAfterAll>);
    static_assert(!Behaviour::kOverridesOnPhysicsStep<FramesAfterAll>);
    SUCCEED();
}

TEST_F(WorldHookListTest, SkippedBehaviourDeactivatedAndReactivatedDoesNotStartAgain) {
    WorldEngine& w = MakeWorld();
    EntityRef e = w.CreateEntity("Quiet");
    e->Add<FirstFrameOnly>();
    Frames(2);
    e->SetActive(false);
    Frames(1);
    e->SetActive(true);
    auto& counter = e->Add<CountsFrames>();  // added later to the same entity
    Frames(2);
    EXPECT_EQ(log.Count("Quiet.OnFirstFrame"), 1);
    EXPECT_EQ(counter.frames, 2);
}

}  // namespace
}  // namespace brasvel::test
