// A World over a temporary assets folder, with a few small behaviours that write their hooks
// to the captured log ("<entity>.<hook>"), for lifecycle and task tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "tests/TestSupport.h"

namespace brasvel::test {

class HookRecorder : public Behaviour {
  public:
    EntityRef ActivateOnFirstFrame;  // set active during this behaviour's first frame
    std::string Note;

    static void Describe(ClassTable<HookRecorder>& t) {
        t.Field<&HookRecorder::ActivateOnFirstFrame>()
            .Field<&HookRecorder::Note>()
            .Method<&HookRecorder::Ping>()
            .Method<&HookRecorder::PingInt>()
            .Method<&HookRecorder::PingText>()
            .Routine<&HookRecorder::CountFrames>();
    }
    void Ping() { Write("Ping"); }
    void PingInt(int v) { Write("PingInt " + std::to_string(v)); }
    void PingText(const std::string& s) { Write("PingText " + s); }
    Task CountFrames() {
        for (int i = 1; i <= 3; ++i) {
            Write("CountFrames " + std::to_string(i));
            co_await NextFrame();
        }
    }

    void OnCreate() override { Write("OnCreate"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnFirstFrame() override {
        Write("OnFirstFrame");
        if (ActivateOnFirstFrame) ActivateOnFirstFrame->SetActive(true);
    }
    void OnFrame() override { Write("OnFrame"); }
    void OnPhysicsStep() override { ++physicsSteps; }

    int physicsSteps = 0;

  private:
    void Write(const std::string& hook) { Log().Write(GetEntity().Name() + "." + hook); }
};

class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture() {
        types.Register<HookRecorder>();
        log.SetEchoToStderr(false);
        log.StartCapture();
        assets.Write("scenes/scenes.json", R"({"version": 1, "scenes": ["A", "B"]})");
    }

    WorldEngine& MakeWorld() {
        world = std::make_unique<WorldEngine>(log, types, assets.Path());
        world->Director().EditScenes().Load(assets.Path(), log);
        return *world;
    }

    // The captured lines that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (auto& l : log.Captured())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->RunFrame(dt);
    }

    Logger log;
    TypeRegistry types;
    TempDir assets;
    std::unique_ptr<WorldEngine> world;
};

}  // namespace brasvel::test
