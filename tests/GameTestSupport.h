// A World set up like the game's: every game type registered, a preferences store and a data
// folder in temporary folders, and a scene list of the menu and levels 1 to 46 (all empty
// scenes), so behaviours can be built in code on the level of a chosen index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "drawing/DrawLine.h"
#include "drawing/LineCollision.h"
#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "level/LightCollision.h"
#include "menus/BackToMenuHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/io/PreferencesStore.h"
#include "platform/physics/Collider.h"
#include "platform/services/GameServices.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {

// A game service that only records the achievements reported to it, in order.
class RecordingGameServices : public GameServices {
  public:
    std::vector<std::string> reported;
    std::function<void(const std::string&)> onReport;  // runs at each report, may throw

    void Initialize(const GameServicesConfig&) override {}
    void Activate() override {}
    void Authenticate(ResultCallback) override {}
    bool IsAuthenticated() const override { return false; }
    void ReportProgress(const std::string& id, double, ResultCallback) override {
        reported.push_back(id);
        if (onReport) onReport(id);
    }
    void ReportScore(int64_t, const std::string&, ResultCallback) override {}
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    Screen ShownScreen() const override { return Screen::None; }
    void CloseScreen() override {}
    std::vector<AchievementView> Achievements() const override { return {}; }
    std::vector<LeaderboardView> Leaderboards() const override { return {}; }
    std::string PlayerName() const override { return "Test"; }
};

// Delivers contact and pointer hooks the way the engine's systems do, without real physics or
// input: contacts in the next fixed step, to the behaviours of both entities, each given the
// other's collider; pointer hooks in the next pointer phase, before the each-frame hooks.
class ScriptedHooks : public System {
  public:
    enum class Kind { TriggerEnter, CollisionBegin, PointerPress, PointerRelease };

    void Contact(Kind kind, EntityRef a, EntityRef b) { contacts_.push_back({kind, a, b}); }
    void Pointer(Kind kind, EntityRef target) { pointer_.push_back({kind, target, {}}); }

    void PointerPhase(World& w) override {
        auto batch = std::move(pointer_);
        pointer_.clear();
        for (auto& p : batch)
            if (p.a)
                Each(w, *p.a, [&](Behaviour& b) {
                    if (p.kind == Kind::PointerPress)
                        Engine(w).Scheduling().CallHook(b, "OnPointerPress",
                                                        [&] { b.OnPointerPress(); });
                    else
                        Engine(w).Scheduling().CallHook(b, "OnPointerRelease",
                                                        [&] { b.OnPointerRelease(); });
                });
    }
    void FixedStep(World& w, float) override {
        auto batch = std::move(contacts_);
        contacts_.clear();
        for (auto& c : batch) {
            Tell(w, c.kind, c.a, c.b);
            Tell(w, c.kind, c.b, c.a);
        }
    }

  private:
    struct Entry {
        Kind kind;
        EntityRef a, b;
    };
    template <class F>
    static void Each(World&, Entity& e, F fn) {
        for (auto& c : e.Components())
            if (Behaviour* b = c->AsBehaviour(); b && b->IsLive()) fn(*b);
    }
    static void Tell(World& w, Kind kind, EntityRef self, EntityRef other) {
        if (!self || !other) return;
        Collider* otherCollider = other->Get<Collider>();
        if (!otherCollider) return;
        Each(w, *self, [&](Behaviour& b) {
            if (kind == Kind::TriggerEnter)
                Engine(w).Scheduling().CallHook(b, "OnTriggerEnter",
                                                [&] { b.OnTriggerEnter(*otherCollider); });
            else
                Engine(w).Scheduling().CallHook(b, "OnCollisionBegin",
                                                [&] { b.OnCollisionBegin(*otherCollider); });
        });
    }
    std::vector<Entry> contacts_, pointer_;
};

class GameWorldFixture : public WorldFixture {
  protected:
    static constexpr int kLastScene = 46;

    GameWorldFixture() {
        RegisterGameTypes(types);
        std::string list = R"({"version": 1, "scenes": ["MainMenu")";
        for (int i = 1; i <= kLastScene; ++i)
            list += R"(, {"name": "Level)" + std::to_string(i) + R"(", "file": "Empty"})";
        list += "]}";
        assets.Write("scenes/scenes.json", list);
        assets.Write("scenes/MainMenu.json", R"({"version": 1, "entities": []})");
        assets.Write("scenes/Empty.json", R"({"version": 1, "entities": []})");
        prefs.Open(data.Path());
    }
    ~GameWorldFixture() override {
        world.reset();  // before the store it uses
    }

    // A world on the scene of `index` (0: the menu, N: level N).
    WorldEngine& MakeGameWorld(int index) {
        WorldEngine& w = MakeWorld();
        w.Host().SetPrefs(&prefs);
        w.Host().SetDataDir(data.Path());
        auto services = std::make_unique<RecordingGameServices>();
        achievements = services.get();
        w.Context().Emplace<GameServices>(std::move(services));
        auto scripted = std::make_unique<ScriptedHooks>();
        hooks = scripted.get();
        w.AddSystem(std::move(scripted));
        auto audioSystem = std::make_unique<AudioSystem>(std::make_unique<SilentAudio>());
        audio = audioSystem->Silent();
        w.AddSystem(std::move(audioSystem));
        EXPECT_TRUE(w.Director().LoadSceneNow(index));
        return w;
    }

    // The scene's sound player with the given clips, registered in GlobalRefs on its first frame.
    SoundManager& AddSoundManager(std::initializer_list<const char*> clips) {
        EntityRef e = world->CreateEntity("SoundManager");
        SoundManager& s = e->Add<SoundManager>();
        for (const char* clip : clips)
            s.OneShots.push_back(AssetPath{std::string("sounds/") + clip + ".wav"});
        s.SFXSource = Ref<AudioSource>(&e->Add<AudioSource>());
        return s;
    }
    // Names of the one-shots played so far, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : audio->Played())
            if (!p.music) out.push_back(p.name);
        return out;
    }

    TempDir data;
    PreferencesStore prefs{log};
    RecordingGameServices* achievements = nullptr;  // owned by the world
    ScriptedHooks* hooks = nullptr;                 // owned by the world
    SilentAudio* audio = nullptr;                   // owned by the world
};

}  // namespace brasvel::test
