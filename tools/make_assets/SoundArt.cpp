// The clips, each a few tones or noise bursts. Pitches come from MIDI note numbers
// so chords and arpeggios stay in tune with each other and with the music.
#include "tools/make_assets/SoundArt.h"

#include <cmath>
#include <vector>

#include "tools/make_assets/Rng.h"

namespace brasvel {

namespace {

// Note 69 is 440 Hz and each 12 notes double the pitch, so 81 gives 880 Hz and 57 gives 220 Hz.
float midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

using Tone = SoundBuffer::Tone;
using Wave = SoundBuffer::Wave;

}  // namespace

// Each clip fills its own buffer, and the ones that use randomness seed their own generator, so
// the order of these calls does not change how a clip sounds.
void SoundArt::makeAll() {
    buttonClick();
    buttonSound();
    coinPickup();
    boop();
    powerUpCollect();
    die();
    win();
    fairyDust();
    lightSound();
    gainStar();
    music();
}

// Finishes a one-shot clip in place. The fades come after the scaling and only lower samples, so
// the result never exceeds peak. Because of the scaling, the amp values in a clip set the balance
// between its layers, not its final loudness.
void SoundArt::save(SoundBuffer& buffer, const char* name, float peak) {
    buffer.normalize(peak);
    buffer.softenEdges(0.002f);
    out_.saveSound(buffer.samples(), buffer.sampleRate(), name);
}

void SoundArt::buttonClick() {
    SoundBuffer b(kSampleRate, 0.09f);
    // Fields left out keep the defaults of Tone, and those given must follow its declaration
    // order. The decay of 0.018 s makes this a tick: after 0.08 s the level is down to about 1
    // percent even before the release.
    b.tone({.length = 0.08f,
            .freq = 1400,
            .endFreq = 900,
            .amp = 0.6f,
            .attack = 0.001f,
            .decay = 0.018f,
            .release = 0.01f,
            .wave = Wave::Triangle});
    b.tone({.length = 0.06f, .freq = 2800, .amp = 0.15f, .attack = 0.001f, .decay = 0.008f});
    save(b, "ButtonClick", 0.5f);
}

void SoundArt::buttonSound() {
    // A soft rising "bloop" for confirming buttons.
    SoundBuffer b(kSampleRate, 0.2f);
    b.tone({.length = 0.18f,
            .freq = 520,
            .endFreq = 880,
            .amp = 0.6f,
            .attack = 0.004f,
            .decay = 0.05f,
            .release = 0.04f});
    // Starts an octave above the first tone and also ends an octave above its end pitch, but gets
    // there 0.03 s sooner.
    b.tone({.length = 0.15f,
            .freq = 1040,
            .endFreq = 1760,
            .amp = 0.12f,
            .attack = 0.004f,
            .decay = 0.03f,
            .release = 0.03f});
    save(b, "button_sound1", 0.55f);
}

void SoundArt::coinPickup() {
    // Two bright steps up a fourth.
    SoundBuffer b(kSampleRate, 0.42f);
    // With no decay set, the note holds its level until its release, which runs from 0.07 to 0.08
    // s, just as the next note enters. Changing either time opens a gap or a longer overlap.
    b.tone({.length = 0.08f,
            .freq = midi(83),
            .amp = 0.35f,
            .attack = 0.002f,
            .release = 0.01f,
            .wave = Wave::SoftSquare});
    b.tone({.start = 0.07f,
            .length = 0.34f,
            .freq = midi(88),
            .amp = 0.35f,
            .attack = 0.002f,
            .decay = 0.11f,
            .release = 0.05f,
            .wave = Wave::SoftSquare});
    // Adds a faint sine an octave above the second note to brighten it.
    b.tone({.start = 0.07f,
            .length = 0.3f,
            .freq = midi(100),
            .amp = 0.08f,
            .attack = 0.002f,
            .decay = 0.06f});
    save(b, "CoinPickup1", 0.5f);
}

void SoundArt::boop() {
    SoundBuffer b(kSampleRate, 0.3f);
    b.tone({.length = 0.28f,
            .freq = 560,
            .endFreq = 240,
            .amp = 0.7f,
            .attack = 0.003f,
            .decay = 0.08f,
            .release = 0.05f});
    // Begins an octave below the first tone and falls by exactly one octave, giving the sound some
    // body.
    b.tone({.length = 0.2f,
            .freq = 280,
            .endFreq = 140,
            .amp = 0.25f,
            .attack = 0.003f,
            .decay = 0.06f,
            .release = 0.04f,
            .wave = Wave::Triangle});
    save(b, "Boop1", 0.6f);
}

void SoundArt::powerUpCollect() {
    // A quick major arpeggio up two octaves, with a shimmer of echo.
    SoundBuffer b(kSampleRate, 0.8f);
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        // Notes enter every 0.055 s but last 0.35 s, so they pile up into a chord. The last one
        // ends at 0.57 s, which leaves room in the 0.8 s buffer for two full echoes 0.11 s apart.
        b.tone({.start = i * 0.055f,
                .length = 0.35f,
                .freq = midi(notes[i]),
                .amp = 0.35f,
                .attack = 0.003f,
                .decay = 0.12f,
                .release = 0.08f,
                .wave = Wave::Triangle});
        b.tone({.start = i * 0.055f,
                .length = 0.3f,
                .freq = midi(notes[i] + 12),
                .amp = 0.08f,
                .attack = 0.003f,
                .decay = 0.08f,
                .release = 0.08f});
    }
    // The echo has to come before save(), so that the peak is measured on the whole mix.
    b.echo(0.11f, 0.35f, 0.5f);
    save(b, "PowerUpCollect", 0.55f);
}

void SoundArt::die() {
    // A soft explosion: low-passed noise closing down, over a falling thump.
    SoundBuffer b(kSampleRate, 1.1f);
    // Seeding from a fixed name gives the same burst of noise on every run.
    Rng rng = Rng::forName("Die");
    b.noise({.length = 1.05f,
             .amp = 1.0f,
             .cutoff = 2400,
             .endCutoff = 120,
             .attack = 0.004f,
             .decay = 0.28f,
             .release = 0.2f},
            rng);
    // Falls two octaves, from 180 to 45 Hz, and passes 90 Hz halfway through because the glide is
    // exponential.
    b.tone({.length = 0.7f,
            .freq = 180,
            .endFreq = 45,
            .amp = 0.5f,
            .attack = 0.004f,
            .decay = 0.22f,
            .release = 0.2f});
    b.tone({.start = 0.05f,
            .length = 0.6f,
            .freq = midi(64),
            .endFreq = midi(52),
            .amp = 0.1f,
            .attack = 0.01f,
            .decay = 0.2f,
            .release = 0.2f,
            .wave = Wave::Triangle});
    save(b, "Die", 0.6f);
}

void SoundArt::win() {
    // An arpeggio that settles into a ringing major chord.
    SoundBuffer b(kSampleRate, 2.0f);
    const float run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        b.tone({.start = i * 0.1f,
                .length = 0.5f,
                .freq = midi(run[i]),
                .amp = 0.3f,
                .attack = 0.004f,
                .decay = 0.18f,
                .release = 0.1f,
                .wave = Wave::Triangle});
    }
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        // The chord enters while the run still rings, since the last run note lasts from 0.3 to
        // 0.8 s. The detune of 0.002 makes two voices that beat slowly against each other, about
        // once a second at note 72 (523 Hz).
        b.tone({.start = 0.42f,
                .length = 1.5f,
                .freq = midi(note),
                .amp = 0.22f,
                .attack = 0.01f,
                .decay = 0.55f,
                .release = 0.4f,
                .fmRatio = 2.0f,
                .fmIndex = 0.6f,
                .detune = 0.002f});
    }
    b.tone({.start = 0.42f,
            .length = 1.4f,
            .freq = midi(48),
            .amp = 0.25f,
            .attack = 0.02f,
            .decay = 0.6f,
            .release = 0.4f});
    // The echo of the chord is still sounding when the 2 s buffer ends; the closing fade in save()
    // keeps that cut from clicking.
    b.echo(0.17f, 0.3f, 0.4f);
    save(b, "Win", 0.6f);
}

void SoundArt::fairyDust() {
    // Many tiny high pings scattered in time, thinning out, over a soft upward sweep.
    SoundBuffer b(kSampleRate, 1.3f);
    Rng rng = Rng::forName("FairyDust");
    // These notes form a five-note scale without semitone steps, so pings that overlap at random
    // do not clash. The bounds of range() below are inclusive and must match the eight entries.
    const float scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 26; ++i) {
        // The product of two draws crowds the pings towards the start. It stays below 0.9, so the
        // amplitude factor 1 - t below remains positive and the last ping ends before 1.15 s.
        const float t = rng.uniform(0.0f, 0.9f) * rng.uniform(0.4f, 1.0f);
        b.tone({.start = t,
                .length = 0.25f,
                .freq = midi(scale[rng.range(0, 7)]),
                .amp = 0.22f * (1.0f - t),
                .attack = 0.002f,
                .decay = 0.06f,
                .release = 0.05f});
    }
    b.tone({.length = 0.9f,
            .freq = 900,
            .endFreq = 1800,
            .amp = 0.06f,
            .attack = 0.15f,
            .decay = 0.3f,
            .release = 0.3f});
    b.echo(0.09f, 0.4f, 0.5f);
    save(b, "FairyDust", 0.5f);
}

void SoundArt::lightSound() {
    // A glassy bell: inharmonic FM that mellows as it rings.
    SoundBuffer b(kSampleRate, 1.0f);
    // The modulator runs at 1.41 times the pitch, so its side tones are not whole multiples of 880
    // Hz, which gives the bell colour. The depth follows the envelope, so they fade faster than
    // the note itself.
    b.tone({.length = 0.98f,
            .freq = midi(81),
            .amp = 0.5f,
            .attack = 0.002f,
            .decay = 0.32f,
            .release = 0.25f,
            .fmRatio = 1.41f,
            .fmIndex = 2.2f});
    b.tone({.length = 0.7f,
            .freq = midi(93),
            .amp = 0.12f,
            .attack = 0.002f,
            .decay = 0.15f,
            .release = 0.2f});
    save(b, "LightSound1", 0.5f);
}

void SoundArt::gainStar() {
    // A bright ping with a little lift in pitch, then a short echo.
    SoundBuffer b(kSampleRate, 0.7f);
    // A whole-number FM ratio keeps the side tones on multiples of the pitch, so the ping is
    // bright yet still in tune.
    b.tone({.length = 0.5f,
            .freq = midi(86),
            .endFreq = midi(88),
            .amp = 0.45f,
            .attack = 0.002f,
            .decay = 0.16f,
            .release = 0.12f,
            .fmRatio = 3.0f,
            .fmIndex = 0.5f});
    // Note 95 lies a fifth above the note that the first tone glides to.
    b.tone({.start = 0.03f,
            .length = 0.45f,
            .freq = midi(95),
            .amp = 0.18f,
            .attack = 0.002f,
            .decay = 0.12f,
            .release = 0.1f});
    b.echo(0.12f, 0.3f, 0.45f);
    save(b, "GainStar1", 0.55f);
}

void SoundArt::music() {
    // 16 beats at 90 per minute: Am, F, C, G, one bar each. Every note that runs past
    // the end wraps to the start, and so does the echo, so the loop has no seam.
    constexpr float kBeat = 60.0f / 90.0f;
    // The length must be a whole number of bars for the loop to keep time: 16 beats of 2/3 s make
    // about 10.67 s.
    SoundBuffer b(kSampleRate, 16 * kBeat, true);
    struct Chord {
        float bass;
        std::vector<float> pad;
    };
    const std::vector<Chord> chords = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int arp[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float bar = c * 4 * kBeat;
        for (float note : chords[c].pad) {
            // Each pad note outlasts its bar by 0.9 s and fades while the next chord swells over
            // 0.7 s, so the harmony never drops out. The last chord starts at 8 s and its tail
            // wraps onto the first.
            b.tone({.start = bar,
                    .length = 4 * kBeat + 0.9f,
                    .freq = midi(note),
                    .amp = 0.07f,
                    .attack = 0.7f,
                    .release = 1.2f,
                    .detune = 0.004f});
            b.tone({.start = bar,
                    .length = 4 * kBeat + 0.9f,
                    .freq = midi(note + 12),
                    .amp = 0.015f,
                    .attack = 0.9f,
                    .release = 1.2f,
                    .wave = Wave::Triangle});
        }
        for (int half = 0; half < 2; ++half) {
            // The bass sounds on the first and third beats. It lasts 1.6 s against a spacing of
            // 1.33 s, so one note releases under the next.
            b.tone({.start = bar + half * 2 * kBeat,
                    .length = 1.6f,
                    .freq = midi(chords[c].bass),
                    .amp = 0.16f,
                    .attack = 0.02f,
                    .decay = 0.7f,
                    .release = 0.3f});
        }
        const std::vector<float>& p = chords[c].pad;
        // The chord an octave up, topped by its lowest note two octaves up. For the first chord
        // this is 69, 72, 76, 81. The indexes in arp must stay within these four.
        const float tones[] = {p[0] + 12, p[1] + 12, p[2] + 12, p[0] + 24};
        for (int i = 0; i < 8; ++i) {
            b.tone({.start = bar + i * kBeat / 2,
                    .length = 0.45f,
                    .freq = midi(tones[arp[i]]),
                    .amp = i % 2 ? 0.035f : 0.05f,
                    .attack = 0.004f,
                    .decay = 0.16f,
                    .release = 0.1f,
                    .wave = Wave::Triangle});
        }
    }
    // Three quarters of a beat is 0.5 s, while the arpeggio steps every 0.33 s, so the first
    // repeat falls between two steps and the second lands on one.
    b.echo(kBeat * 0.75f, 0.35f, 0.5f);
    // Skips save() on purpose: its fades would silence both ends and leave a dip at each turn of
    // the loop.
    b.normalize(0.45f);
    out_.saveSound(b.samples(), b.sampleRate(), "Music");
}

}  // namespace brasvel
