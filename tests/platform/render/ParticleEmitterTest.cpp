// The particle emitter component: settings read from scene data, a template copy that plays
// on enable, time that is scaled unless asked otherwise, and local or world space drawing.
#include <gmock/gmock.h>

#include "platform/host/EngineTypes.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::HasSubstr;

class ParticleEmitterTest : public WorldFixture {
  protected:
    ParticleEmitterTest() { RegisterEngineTypes(types); }

    WorldEngine& Start() {
        MakeWorld();
        world->AddSystem(std::make_unique<RenderSystem>());
        return *world;
    }

    // A template of one entity carrying an emitter with the given fields.
    static TemplateRef Template(const std::string& emitterFields) {
        auto data = std::make_shared<TemplateData>();
        data->file = "templates/Burst.json";
        data->entity =
            Json::parse(R"({"name": "Burst", "components": [{"type": "ParticleEmitter",)" +
                        emitterFields + "}]}");
        return TemplateRef{data};
    }

    // Ten still particles, born at once, living far longer than any test runs.
    static constexpr const char* kStillBurst =
        R"("Settings": {"looping": false, "duration": 1, "rateOverTime": 0, "startSpeed": 0,
            "startLifetime": 100, "shape": "point", "bursts": [{"time": 0, "count": 10}]})";
};

TEST_F(ParticleEmitterTest, SettingsAreReadByName) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [{"name": "Fx", "components": [
        {"type": "ParticleEmitter", "SortingOrder": 3, "Additive": true, "PlayOnEnable": false,
         "UseUnscaledTime": true, "Settings": {
           "duration": 2, "looping": false, "startDelay": 0.5, "startLifetime": [1, 2],
           "startSpeed": 4, "startSize": [0.1, 0.3], "startColor": [1, 0, 1, 1],
           "gravityModifier": 0.5, "simulationSpace": "world", "scalingMode": "hierarchy",
           "maxParticles": 50, "seed": 7, "rateOverTime": 0, "shape": "cone", "coneAngle": 10,
           "bursts": [{"time": 0.1, "count": 30, "cycles": 2, "interval": 0.2}],
           "colorOverLifetime": {"colorKeys": [{"color": [1, 1, 1], "time": 0}],
                                 "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
           "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
           "textureSheet": {"tilesX": 4, "tilesY": 2, "animation": "singleRow", "rowIndex": 1}}}]}]})");
    WorldEngine& w = Start();
    ASSERT_TRUE(w.Director().LoadSceneNow(0)) << ::testing::PrintToString(log.Captured());
    auto* fx = w.FindComponent<ParticleEmitter>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->SortingOrder, 3);
    EXPECT_TRUE(fx->Additive);
    EXPECT_FALSE(fx->PlayOnEnable);
    EXPECT_TRUE(fx->UseUnscaledTime);
    const ParticleSettings& s = fx->System().Settings();
    EXPECT_FLOAT_EQ(s.duration, 2);
    EXPECT_FALSE(s.looping);
    EXPECT_FLOAT_EQ(s.startDelay, 0.5f);
    EXPECT_FLOAT_EQ(s.startLifetime.min, 1);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 2);
    EXPECT_FLOAT_EQ(s.startSpeed.min, 4);
    EXPECT_FLOAT_EQ(s.startSpeed.max, 4);
    EXPECT_EQ(s.startColor, colors::Magenta);
    EXPECT_EQ(s.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(s.scalingMode, ParticleScalingMode::Hierarchy);
    EXPECT_EQ(s.maxParticles, 50);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.shape, EmitterShape::Cone);
    EXPECT_FLOAT_EQ(s.coneAngle, 10);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 30);
    EXPECT_EQ(s.bursts[0].cycles, 2);
    EXPECT_FLOAT_EQ(s.bursts[0].interval, 0.2f);
    EXPECT_TRUE(s.colorOverLifetimeEnabled);
    EXPECT_FLOAT_EQ(s.colorOverLifetime.Evaluate(1).a, 0);
    EXPECT_TRUE(s.sizeOverLifetimeEnabled);
    EXPECT_FLOAT_EQ(s.sizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(s.textureSheet.enabled);
    EXPECT_EQ(s.textureSheet.tilesX, 4);
    EXPECT_EQ(s.textureSheet.animation, SheetAnimation::SingleRow);
    EXPECT_EQ(s.textureSheet.rowIndex, 1);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ParticleEmitterTest, BadSettingsNameTheSettingAndKeepTheSceneOut) {
    struct Case {
        const char* settings;
        const char* message;
    };
    const Case cases[] = {
        {R"({"speed": 3})", "particle setting speed: no such setting"},
        {R"({"shape": "square"})", "expected one of point, circle, cone"},
        {R"({"startLifetime": [1, 2, 3]})", "expected a number or [min, max]"},
        {R"({"bursts": [{"when": 1}]})", "burst when"},
        {R"({"colorOverLifetime": {"colorKeys": [{"color": [1, 1, 1]}]}})",
         "needs a number \"time\""},
        {R"({"sizeOverLifetime": [[0, 1]]})", "keys"},
        // 2^32 would be 0, "point", if narrowed to an int.
        {R"({"shape": 4294967296})", "particle setting shape: out of range"},
        // 100 million would take 20 GB once emitted.
        {R"({"maxParticles": 100000000})", "particle setting maxParticles: out of range 0..10000"},
        {R"({"maxParticles": -1})", "particle setting maxParticles: out of range 0..10000"},
    };
    for (const Case& c : cases) {
        assets.Write("scenes/A.json",
                     std::string(R"({"version": 1, "entities": [{"name": "Fx", "components": [
            {"type": "ParticleEmitter", "Settings": )") +
                         c.settings + "}]}]}");
        log.ClearCaptured();
        WorldEngine& w = Start();
        EXPECT_FALSE(w.Director().LoadSceneNow(0)) << c.settings;
        std::string lines;
        for (const std::string& l : log.Captured()) lines += l + "\n";
        EXPECT_THAT(lines, HasSubstr(c.message)) << c.settings;
    }
}

TEST_F(ParticleEmitterTest, TemplateCopyPlaysOnEnableAndAdvancesWithScaledTime) {
    WorldEngine& w = Start();
    EntityRef copy = w.Instantiate(Template(kStillBurst), {2, 3, 0});
    auto* fx = copy->Get<ParticleEmitter>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->IsPlaying());

    Frames(1);
    EXPECT_EQ(fx->System().ParticleCount(), 10u);
    const float t0 = fx->System().Time();
    EXPECT_FLOAT_EQ(t0, 1.0f / 60.0f);

    // Paused, the effect stands still; at half speed it runs at half speed.
    w.SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(fx->System().Time(), t0);
    w.SetTimeScale(0.5f);
    Frames(6);
    EXPECT_NEAR(fx->System().Time(), t0 + 0.05f, 1e-5f);
}

TEST_F(ParticleEmitterTest, UnscaledEmitterRunsWhilePaused) {
    WorldEngine& w = Start();
    EntityRef copy =
        w.Instantiate(Template(std::string(kStillBurst) + R"(, "UseUnscaledTime": true)"));
    auto* fx = copy->Get<ParticleEmitter>();
    w.SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(fx->System().Time(), 0.5f, 1e-5f);
    EXPECT_EQ(fx->System().ParticleCount(), 10u);
}

TEST_F(ParticleEmitterTest, PlayOnEnableOffWaitsForPlayAndStopLetsParticlesRunOut) {
    WorldEngine& w = Start();
    EntityRef copy = w.Instantiate(Template(
        R"("PlayOnEnable": false, "Settings": {"rateOverTime": 60, "startLifetime": 0.5, "startSpeed": 0})"));
    auto* fx = copy->Get<ParticleEmitter>();
    Frames(10);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->System().ParticleCount(), 0u);

    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    Frames(20);
    const size_t alive = fx->System().ParticleCount();
    EXPECT_GE(alive, 19u);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    Frames(12);  // the first ones were born half a second ago
    EXPECT_GT(fx->System().ParticleCount(), 0u);
    EXPECT_LT(fx->System().ParticleCount(), alive);
    Frames(30);
    EXPECT_EQ(fx->System().ParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, SwitchedOffEffectIsClearedAndPlaysAgainWhenBack) {
    WorldEngine& w = Start();
    EntityRef copy = w.Instantiate(Template(kStillBurst));
    auto* fx = copy->Get<ParticleEmitter>();
    Frames(5);
    copy->SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->System().ParticleCount(), 0u);
    copy->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    Frames(1);
    EXPECT_EQ(fx->System().ParticleCount(), 10u);
}

// Quad centres of the drawn particles.
std::vector<Vec2> Centres(const DrawList& list) {
    std::vector<Vec2> out;
    for (const DrawList::Item& item : list.Items()) {
        Vec2 sum;
        for (uint32_t k = 0; k < item.vertexCount; ++k)
            sum += list.Vertices()[item.firstVertex + k].position;
        out.push_back(sum / float(item.vertexCount));
    }
    return out;
}

TEST_F(ParticleEmitterTest, LocalParticlesMoveWithTheEntityWorldOnesStayBehind) {
    WorldEngine& w = Start();
    EntityRef local = w.Instantiate(Template(kStillBurst));
    EntityRef inWorld = w.Instantiate(Template(
        R"("Additive": true, "SortingOrder": 9, "Settings": {"simulationSpace": "world",
            "looping": false, "rateOverTime": 0, "startSpeed": 0, "startLifetime": 100,
            "shape": "point", "bursts": [{"time": 0, "count": 10}]})"));
    Frames(1);
    local->SetPosition(Vec3{5, 0, 0});
    inWorld->SetPosition(Vec3{5, 0, 0});
    Frames(1);

    DrawList list;
    RenderSystem::BuildWorldList(w, list, nullptr);
    ASSERT_EQ(list.Items().size(), 20u);
    const std::vector<Vec2> centres = Centres(list);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(centres[i].x, 5, 1e-4f);
        EXPECT_EQ(list.Items()[i].blend, BlendMode::Alpha);
    }
    for (size_t i = 10; i < 20; ++i) {
        EXPECT_NEAR(centres[i].x, 0, 1e-4f);
        EXPECT_EQ(list.Items()[i].blend, BlendMode::Additive);
        EXPECT_EQ(list.Items()[i].sortingOrder, 9);
    }
}

}  // namespace
}  // namespace brasvel::test
