// The sound-effects player and the two behaviours that play through it: exact names, first of
// duplicates, overlapping plays, mute that still starts sounds, registration in GlobalRefs, and
// the on-enable delay that restarts with each activation.
#include <gmock/gmock.h>

#include "frame/GlobalRefs.h"
#include "frame/PlayGlobalSound.h"
#include "frame/PlaySoundOnEnableManager.h"
#include "frame/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundManagerTest : public WorldFixture {
  protected:
    SoundManagerTest() {
        types.Register<AudioSource>();
        types.Register<SoundManager>();
        types.Register<PlayGlobalSound>();
        types.Register<PlaySoundOnEnableManager>();
        MakeWorld();
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentAudio>());
        record = audio->Silent();
        world->AddSystem(std::move(audio));
    }

    // A registered player holding clips at these paths (under assets/, as a scene names them).
    SoundManager& MakePlayer(std::vector<std::string> clips) {
        EntityRef e = world->CreateEntity("SoundManager");
        auto& source = e->Add<AudioSource>();
        auto& player = e->Add<SoundManager>();
        for (auto& c : clips) player.OneShots.push_back(AssetPath{c});
        player.SFXSource = Ref<AudioSource>(&source);
        Frames(1);
        return player;
    }
    // One-shots recorded so far, by name.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : record->Played())
            if (!p.music) out.push_back(p.name);
        return out;
    }

    SilentAudio* record = nullptr;
};

TEST_F(SoundManagerTest, PlaysOnlyTheClipWhoseFileStemIsExactlyTheName) {
    auto& player = MakePlayer({"sounds/Win.wav", "sounds/CoinPickup1.ogg"});
    for (const char* miss : {"win", "WIN", "Wi", "Win.wav", "sounds/Win.wav", "", "Win "})
        player.PlayOneShot(miss);
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_THAT(log.Captured(), IsEmpty());  // a miss is silent

    player.PlayOneShot("CoinPickup1");
    player.PlayOneShot("Win");
    EXPECT_THAT(Played(), ElementsAre("CoinPickup1", "Win"));
    EXPECT_EQ(record->Played()[1].volume, 1.0f);
}

TEST_F(SoundManagerTest, DuplicatesPlayOnceAndTwoCallsInAFramePlayTwice) {
    auto& player = MakePlayer({"sounds/Boop1.wav", "sounds/alt/Boop1.wav"});
    player.PlayOneShot("Boop1");
    EXPECT_EQ(record->Count("Boop1"), 1);
    player.PlayOneShot("Boop1");
    ASSERT_EQ(record->Count("Boop1"), 2);
    EXPECT_EQ(record->Played()[0].frame, record->Played()[1].frame);
}

TEST_F(SoundManagerTest, MutedSoundsStillStartAndTheVolumeOutlivesThePlayer) {
    auto& player = MakePlayer({"sounds/Win.wav"});
    player.Mute();
    player.PlayOneShot("Win");
    ASSERT_EQ(record->Played().size(), 1u);
    EXPECT_EQ(record->Played()[0].listenerVolume, 0.0f);

    world->Destroy(player.GetEntity().Ref());
    Frames(1);
    EXPECT_EQ(world->Context().Find<AudioSystem>()->GetListenerVolume(), 0.0f);
    auto& next = MakePlayer({"sounds/Win.wav"});
    next.Unmute();
    next.PlayOneShot("Win");
    EXPECT_EQ(record->Played().back().listenerVolume, 1.0f);
}

TEST_F(SoundManagerTest, RegistersOnItsFirstFrameAndTheReferenceDiesWithIt) {
    EntityRef e = world->CreateEntity("SoundManager");
    auto& player = e->Add<SoundManager>();
    player.DisableAudioWhenInEditor = true;  // no authoring tool here: stays active
    EXPECT_FALSE(GlobalRefs::Of(*world).SoundManager);
    Frames(1);
    EXPECT_EQ(GlobalRefs::Of(*world).SoundManager.Get(), &player);
    EXPECT_TRUE(e->ActiveSelf());

    // A later scene's player takes over on its own first frame; until then the old one's
    // reference is stale, never a dangling pointer.
    world->Destroy(e);
    Frames(1);
    EXPECT_FALSE(GlobalRefs::Of(*world).SoundManager);
    auto& second = MakePlayer({});
    EXPECT_EQ(GlobalRefs::Of(*world).SoundManager.Get(), &second);

    // The registry belongs to its World: a new one starts empty.
    MakeWorld();
    EXPECT_TRUE(GlobalRefs::Of(*world).SoundManager.Id().IsNull());
}

TEST_F(SoundManagerTest, MissingOutputOrAudioSystemIsSkipped) {
    auto& player = MakePlayer({"sounds/Win.wav"});
    player.SFXSource = {};
    player.PlayOneShot("Win");
    EXPECT_THAT(Played(), IsEmpty());

    WorldFixture::world = std::make_unique<WorldEngine>(log, types, assets.Path());  // no audio
    auto& silent = MakePlayer({"sounds/Win.wav"});
    silent.Mute();
    silent.PlayOneShot("Win");
}

TEST_F(SoundManagerTest, PlayGlobalSoundPlaysItsNameThroughTheRegisteredPlayer) {
    auto& button = world->CreateEntity("Button")->Add<PlayGlobalSound>();
    button.SoundName = "Win";
    EXPECT_TRUE(
        world->Scheduling().CallOperation(button, "PlaySound", {}));  // no player yet: nothing
    MakePlayer({"sounds/Win.wav"});
    EXPECT_TRUE(world->Scheduling().CallOperation(button, "PlaySound", {}));
    EXPECT_THAT(Played(), ElementsAre("Win"));
}

class PlaySoundOnEnableTest : public SoundManagerTest {
  protected:
    // An inactive entity with the behaviour set up; activate it to start the wait.
    EntityRef MakeOnEnable(float delay) {
        EntityRef e = world->CreateEntity("Panel");
        e->SetActive(false);
        auto& b = e->Add<PlaySoundOnEnableManager>();
        b.SoundName = "GainStar1";
        b.Delay = delay;
        return e;
    }
};

TEST_F(PlaySoundOnEnableTest, ADelayOfZeroPlaysInTheNextFrameNotInsideTheActivation) {
    MakePlayer({"sounds/GainStar1.wav"});
    EntityRef e = MakeOnEnable(0);
    const uint64_t frame = world->Time().frame;
    e->SetActive(true);
    EXPECT_THAT(Played(), IsEmpty());
    Frames(1);
    ASSERT_THAT(Played(), ElementsAre("GainStar1"));
    EXPECT_EQ(record->Played()[0].frame, frame + 1);
}

TEST_F(PlaySoundOnEnableTest, ReactivationWithinTheDelayPlaysOnceADelayAfterTheLastActivation) {
    MakePlayer({"sounds/GainStar1.wav"});
    EntityRef e = MakeOnEnable(1.0f);
    e->SetActive(true);
    Frames(30);
    e->SetActive(false);
    e->SetActive(true);
    const uint64_t lastActivation = world->Time().frame;
    Frames(59);
    EXPECT_THAT(Played(), IsEmpty());
    Frames(200);
    ASSERT_THAT(Played(), ElementsAre("GainStar1"));
    EXPECT_EQ(record->Played()[0].frame, lastActivation + 60);
}

TEST_F(PlaySoundOnEnableTest, DeactivatedOrDestroyedDuringTheWaitNeverPlays) {
    MakePlayer({"sounds/GainStar1.wav"});
    EntityRef off = MakeOnEnable(0.5f);
    EntityRef gone = MakeOnEnable(0.5f);
    off->SetActive(true);
    gone->SetActive(true);
    Frames(10);
    off->SetActive(false);
    world->Destroy(gone);
    Frames(120);
    EXPECT_THAT(Played(), IsEmpty());
}

TEST_F(PlaySoundOnEnableTest, SceneFieldsAndTheWaitWorkFromAScene) {
    assets.Write("sounds/GainStar1.wav", "RIFF");
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "SoundManager", "components": [
            {"type": "AudioSource"},
            {"type": "SoundManager", "OneShots": ["sounds/GainStar1.wav"],
             "SFXSource": "SoundManager", "DisableAudioWhenInEditor": true}]},
        {"name": "Star", "components": [
            {"type": "PlaySoundOnEnableManager", "SoundName": "GainStar1", "Delay": 0.25}]}]})");
    ASSERT_TRUE(world->Director().LoadSceneNow(0));
    Frames(14);
    EXPECT_THAT(Played(), IsEmpty());
    Frames(2);
    EXPECT_THAT(Played(), ElementsAre("GainStar1"));
}

}  // namespace
}  // namespace brasvel::test
