#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/host/EngineTypes.h"
#include "platform/host/Host.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

class AudioSystemTest : public WorldFixture {
  protected:
    AudioSystemTest() {
        RegisterEngineTypes(types);
        assets.Write("sounds/Win.wav", "RIFF");  // the recorder only looks for the file
        MakeWorld();
        world->AddSystem(
            std::make_unique<AudioSystem>(std::make_unique<SilentAudio>(assets.Path())));
        audio = world->Context().Find<AudioSystem>();
        source = &world->CreateEntity("Speaker")->Add<AudioSource>();
    }
    const std::vector<SilentAudio::Play>& Played() { return audio->Silent()->Played(); }

    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSystemTest, OneShotsAreRecordedByStemAtSourceVolumeTimesScale) {
    Frames(3);
    source->Volume = 0.5f;
    source->PlayOneShot({"sounds/Win.wav"}, 0.8f);
    source->PlayOneShot({"sounds/Win.wav"});  // overlaps the first
    audio->SetListenerVolume(0.25f);
    Frames(1);
    source->PlayOneShot({"sounds/sub/CoinPickup1.ogg"}, 4);
    source->PlayOneShot({});

    const auto& p = Played();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].name, "Win");
    EXPECT_FLOAT_EQ(p[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(p[0].listenerVolume, 1);
    EXPECT_EQ(p[0].frame, 3u);
    EXPECT_NEAR(p[0].time, 3 / 60.0, 1e-6);
    EXPECT_TRUE(p[0].clipFound);
    EXPECT_FLOAT_EQ(p[1].volume, 0.5f);
    EXPECT_EQ(p[2].name, "CoinPickup1");
    EXPECT_FLOAT_EQ(p[2].volume, 1) << "clamped to full volume";
    EXPECT_FLOAT_EQ(p[2].listenerVolume, 0.25f) << "the listener volume at play time";
    EXPECT_EQ(p[2].frame, 4u);
    EXPECT_FALSE(p[2].clipFound);
}

TEST_F(AudioSystemTest, ListenerVolumeIsClampedAndMutingStillStartsSounds) {
    audio->SetListenerVolume(2);
    EXPECT_FLOAT_EQ(audio->GetListenerVolume(), 1);
    audio->SetListenerVolume(-1);
    EXPECT_FLOAT_EQ(audio->GetListenerVolume(), 0);
    source->PlayOneShot({"sounds/Win.wav"});
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].listenerVolume, 0);
    EXPECT_EQ(audio->Silent()->Count("Win"), 1);
}

TEST(AudioSystemFactoryTest, SilentWhenAskedAndNothingPlaysWithoutASystem) {
    AudioConfig config;
    config.silent = true;
    auto audio = AudioSystem::Create(config);
    ASSERT_NE(audio->Silent(), nullptr);
    EXPECT_EQ(&audio->Output(), audio->Silent());

    Logger log;
    log.SetEchoToStderr(false);
    TypeRegistry types;
    WorldEngine world(log, types, {});
    world.CreateEntity("Speaker")->Add<AudioSource>().PlayOneShot({"sounds/Win.wav"});
}

// Plays a clip through a source set in the scene, on its first frame.
class PlayOnFirstFrame : public Behaviour {
  public:
    Ref<AudioSource> Source;
    AssetPath Clip;
    static void Describe(ClassTable<PlayOnFirstFrame>& t) {
        t.Field<&PlayOnFirstFrame::Source>().Field<&PlayOnFirstFrame::Clip>();
    }
    void OnFirstFrame() override {
        if (AudioSystem* audio = GetWorld().Context().Find<AudioSystem>())
            audio->SetListenerVolume(0.5f);
        Source->PlayOneShot(Clip, 0.5f);
    }
};

TEST(HeadlessHostAudioTest, AHeadlessRunRecordsWhatItWouldHavePlayed) {
    TempDir assets, data;
    assets.Write("sounds/Win.wav", "RIFF");
    assets.Write("scenes/scenes.json", R"({"version": 1, "scenes": ["Only"]})");
    assets.Write("scenes/Only.json", R"({"version": 1, "entities": [{"name": "Speaker",
        "components": [{"type": "AudioSource", "Volume": 0.8},
                       {"type": "PlayOnFirstFrame", "Source": "Speaker",
                        "Clip": "sounds/Win.wav"}]}]})");
    HostOptions options;
    options.headless = true;
    options.assetsDir = assets.Path().string();
    options.dataDir = data.Path().string();
    Host host(options);
    host.Log().SetEchoToStderr(false);
    ASSERT_TRUE(host.Init([](TypeRegistry& t) { t.Register<PlayOnFirstFrame>(); }));
    ASSERT_NE(host.GetWorld().Context().Find<UiSystem>(), nullptr);
    AudioSystem* audio = host.GetWorld().Context().Find<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    SilentAudio* silent = audio->Silent();
    ASSERT_NE(silent, nullptr) << "headless runs never open a sound device";
    host.Frame(Host::kHeadlessFrameTime);
    host.Frame(Host::kHeadlessFrameTime);
    ASSERT_EQ(silent->Played().size(), 1u);
    EXPECT_EQ(silent->Played()[0].name, "Win");
    EXPECT_FLOAT_EQ(silent->Played()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(silent->Played()[0].listenerVolume, 0.5f);
    EXPECT_EQ(silent->Played()[0].frame, 1u);
}

}  // namespace
}  // namespace brasvel::test
