// Timed tasks: first step inside the start, scaled waits, frame waits, owner death.
#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

class Sequencer : public Behaviour {
  public:
    std::vector<std::string>* out = nullptr;

    Task Wait(float seconds) {
        out->push_back("begin");
        co_await WaitForSeconds(seconds);
        out->push_back("after " + std::to_string(GetWorld().Time().frame));
    }
    Task Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            out->push_back("frame " + std::to_string(GetWorld().Time().frame));
        }
    }
    Task Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class TaskTest : public WorldFixture {
  protected:
    Sequencer& Make() {
        WorldEngine& w = world ? *world : MakeWorld();
        auto& s = w.CreateEntity("Owner")->Add<Sequencer>();
        s.out = &events;
        return s;
    }
    std::vector<std::string> events;
};

TEST_F(TaskTest, FirstStepRunsInsideTheStartRequest) {
    auto& s = Make();
    s.StartTask(s.Wait(1.0f));
    EXPECT_THAT(events, ElementsAre("begin"));
}

TEST_F(TaskTest, ScaledWaitsResumeInTheFirstFrameThatReachesThem) {
    struct Case {
        float seconds;
        float dt;
        uint64_t resumeFrame;  // frame counted from 1 after the start
    };
    for (Case c : {Case{0.0f, 1 / 60.0f, 1}, Case{1.0f, 1 / 60.0f, 60}, Case{0.5f, 0.02f, 25},
                   Case{0.3f, 0.1f, 3}}) {
        SCOPED_TRACE(c.seconds);
        events.clear();
        world.reset();
        auto& s = Make();
        s.StartTask(s.Wait(c.seconds));
        Frames(static_cast<int>(c.resumeFrame) + 5, c.dt);
        EXPECT_THAT(events, ElementsAre("begin", "after " + std::to_string(c.resumeFrame)));
    }
}

TEST_F(TaskTest, TimeScaleZeroHoldsAWait) {
    auto& s = Make();
    world->SetTimeScale(0);
    s.StartTask(s.Wait(0.1f));
    Frames(600);
    EXPECT_THAT(events, ElementsAre("begin"));
    world->SetTimeScale(1);
    Frames(6);
    EXPECT_THAT(events, ElementsAre("begin", "after 606"));
}

TEST_F(TaskTest, NextFrameResumesOncePerFrame) {
    auto& s = Make();
    TaskHandle h = s.StartTask(s.Frames());
    EXPECT_TRUE(h.IsRunning());
    Frames(5);
    EXPECT_THAT(events, ElementsAre("frame 1", "frame 2", "frame 3"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, TaskEndsWithoutFurtherStepsWhenItsEntityIsDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        events.clear();
        world.reset();
        auto& s = Make();
        TaskHandle h = s.StartTask(s.Wait(0.5f));
        EntityRef owner = s.GetEntity().Ref();
        Frames(10);
        if (destroy)
            world->Destroy(owner);
        else
            owner->SetActive(false);
        Frames(1);
        if (!destroy) owner->SetActive(true);
        Frames(60);
        EXPECT_THAT(events, ElementsAre("begin"));
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(TaskTest, SceneLoadDuringAWaitEndsTheTask) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": []})");
    MakeWorld();
    ASSERT_TRUE(world->Director().LoadSceneNow(0));
    auto& s = Make();
    s.StartTask(s.Wait(1.0f));
    world->LoadScene(0);
    Frames(120);
    EXPECT_THAT(events, ElementsAre("begin"));
    EXPECT_EQ(world->Scheduling().RunningTaskCount(), 0u);
}

TEST_F(TaskTest, RestartIsNotSupportedAndFailuresAreLogged) {
    auto& s = Make();
    TaskHandle h = s.StartTask(s.Throws());
    try {
        h.Restart();
        FAIL() << "restart must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not supported");
    }
    Frames(2);
    EXPECT_TRUE(log.Contains("Task of Component on 'Owner' failed: boom"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, RoutineStartedByNameBehavesLikeADirectStart) {
    MakeWorld();
    auto& rec = world->CreateEntity("R")->Add<HookRecorder>();
    rec.StartTask("CountFrames");
    EXPECT_THAT(Lines("R.Count"), ElementsAre("R.CountFrames 1"));
    Frames(3);
    EXPECT_THAT(Lines("R.Count"),
                ElementsAre("R.CountFrames 1", "R.CountFrames 2", "R.CountFrames 3"));
    rec.StartTask("NoSuchRoutine");
    EXPECT_TRUE(log.Contains("HookRecorder has no routine 'NoSuchRoutine'"));
}

TEST_F(TaskTest, DelayedCallsPileUpOnePerRequest) {
    MakeWorld();
    auto& rec = world->CreateEntity("R")->Add<HookRecorder>();
    for (int i = 0; i < 3; ++i) {
        rec.Invoke("Ping", 0.1f);
        Frames(1);
    }
    EXPECT_EQ(log.Count("R.Ping"), 0);
    Frames(10);
    EXPECT_EQ(log.Count("R.Ping"), 3);
}

}  // namespace
}  // namespace brasvel::test
