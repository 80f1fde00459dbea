#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Log.h"
#include "platform/environment/SoundFiles.h"
#include "platform/io/AtomicFile.h"
#include "tests/TestSupport.h"

namespace brasvel {
namespace {

// A half-second 16-bit mono tone as a RIFF/WAVE file.
void WriteTone(const std::filesystem::path& path) {
    const uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

TEST(SilentAudioTest, RecordsEachPlayWithTheListenerVolumeAndFrameOfTheMoment) {
    test::TempDir dir;
    WriteTone(dir / "sounds/Boop1.wav");
    SilentAudio audio(dir.Path());
    audio.SetTimestamp(3, 0.05);
    audio.PlayOneShot("Boop1");
    audio.PlayOneShot("Boop1", 0.5f);  // overlapping plays both count
    audio.SetListenerVolume(0);
    audio.SetTimestamp(4, 0.0667);
    audio.PlayOneShot("boop1");  // names are case-sensitive
    audio.PlayMusic("Theme", true);

    const auto& p = audio.Played();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].name, "Boop1");
    EXPECT_EQ(p[0].volume, 1);
    EXPECT_EQ(p[0].listenerVolume, 1);
    EXPECT_EQ(p[0].frame, 3u);
    EXPECT_TRUE(p[0].clipFound);
    EXPECT_EQ(p[1].volume, 0.5f);
    EXPECT_EQ(p[2].listenerVolume, 0);
    EXPECT_EQ(p[2].frame, 4u);
    EXPECT_DOUBLE_EQ(p[2].time, 0.0667);
    EXPECT_FALSE(p[2].clipFound);
    EXPECT_TRUE(p[3].music);
    EXPECT_TRUE(p[3].loop);
    EXPECT_EQ(audio.Count("Boop1"), 2);
    EXPECT_EQ(audio.Count("Theme"), 0);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.LoadClip("Boop1"));
    EXPECT_FALSE(audio.LoadClip("Win"));
}

TEST(SilentAudioTest, ListenerVolumeIsClampedToTheUnitRange) {
    SilentAudio audio;
    audio.SetListenerVolume(3);
    EXPECT_EQ(audio.GetListenerVolume(), 1);
    audio.SetListenerVolume(-1);
    EXPECT_EQ(audio.GetListenerVolume(), 0);
}

TEST(AudioFactoryTest, SilentWhenAsked) {
    AudioConfig config;
    config.silent = true;
    auto out = CreateAudioOutput(config);
    EXPECT_NE(dynamic_cast<SilentAudio*>(out.get()), nullptr);
}

TEST(MixerAudioTest, OneShotsOverlapAndMissingClipsAreReportedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test::TempDir dir;
    WriteTone(dir / "sounds/CoinPickup1.wav");
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    AudioConfig config;
    config.assetRoot = dir.Path();
    config.log = &log;
    auto audio = MixerAudio::Open(config);
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";

    EXPECT_TRUE(audio->LoadClip("CoinPickup1"));
    EXPECT_FALSE(audio->LoadClip("Nope"));
    audio->PlayOneShot("Nope");
    EXPECT_EQ(log.Count("Sound not found: Nope"), 1);
    // A clip is decoded whole: one larger than memory is refused on its size, unread.
    std::ofstream(dir / "sounds/Huge.wav").close();
    std::filesystem::resize_file(dir / "sounds/Huge.wav", uintmax_t{3} << 30);
    EXPECT_FALSE(audio->LoadClip("Huge"));
    EXPECT_EQ(log.Count("Sound not found: Huge: larger than " + std::to_string(kMaxAssetFileBytes) +
                        " bytes"),
              1);

    // More plays than the starting channels: none cuts another.
    for (int i = 0; i < 40; ++i) audio->PlayOneShot("CoinPickup1", 0.8f);
    EXPECT_EQ(audio->PlayingChannels(), 40);
    audio->SetListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->GetListenerVolume(), 0.25f);
    EXPECT_EQ(audio->PlayingChannels(), 40) << "a quiet listener does not stop sounds";
}

// A scene names a sound by its WAV path; the page ships the same sound as Ogg Vorbis.
TEST(SoundPathFoundTest, ASoundPathStandsForEitherFormatOfItsName) {
    test::TempDir dir;
    dir.Write("sounds/Tune.ogg", "OggS");
    dir.Write("sounds/Beep.wav", "RIFF");
    dir.Write("sprites/Tune.png", "png");
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"sounds/Tune.wav", true},  {"sounds/Tune.ogg", true},   {"sounds/Beep.ogg", true},
        {"sounds/Gone.wav", false}, {"sprites/Tune.wav", false}, {"sounds/Tune.png", false},
        {"Tune.wav", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoundPathFound(dir.Path(), c.path), c.found) << c.path;
}

}  // namespace
}  // namespace brasvel
