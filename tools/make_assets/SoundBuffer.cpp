// Synthesis steps of SoundBuffer. Phases are accumulated per sample so pitch glides
// stay continuous.
#include "tools/make_assets/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brasvel {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float waveAt(SoundBuffer::Wave wave, float phase) {
    switch (wave) {
        case SoundBuffer::Wave::Sine:
            return std::sin(phase);
        case SoundBuffer::Wave::Triangle: {
            // t is the position within one turn. The wave starts at its top: 1 at t = 0, 0 at a
            // quarter turn and -1 at half.
            const float t = std::fmod(phase / kTwoPi, 1.0f);
            return 4.0f * std::fabs(t - 0.5f) - 1.0f;
        }
        case SoundBuffer::Wave::SoftSquare:
            // Only the first odd harmonics: square-ish, without the harsh edge.
            return 0.8f *
                   (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 * 0.6f);
    }
    return 0.0f;
}

// Multiplies three independent parts. The decay runs from the very start, not from the end of the
// attack, so a slow attack with a short decay never reaches full level. The release ends exactly
// at length: with length 0.18 and release 0.04, the factor at 0.16 s is 0.5. A zero time skips its
// part and the division.
float envelope(float t, float length, float attack, float decay, float release) {
    float e = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    if (decay > 0) e *= std::exp(-t / decay);
    if (release > 0 && t > length - release) e *= std::max(0.0f, (length - t) / release);
    return e;
}

}  // namespace

SoundBuffer::SoundBuffer(int sampleRate, float seconds, bool loops)
    : rate_(sampleRate),
      loops_(loops),
      data_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

// Adds to what is there, so layers mix. The double modulo also handles negative indexes: in a
// looping buffer of 10 samples, -1 becomes 9. A one-shot drops whatever falls outside.
void SoundBuffer::addSample(long index, float value) {
    const long n = static_cast<long>(data_.size());
    if (loops_) {
        index = ((index % n) + n) % n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data_[static_cast<std::size_t>(index)] += value;
}

void SoundBuffer::tone(const Tone& t) {
    const long first = std::lround(t.start * rate_);
    const long count = std::lround(t.length * rate_);
    const float end = t.endFreq > 0 ? t.endFreq : t.freq;
    float phase = 0, phase2 = 0, modPhase = 0;
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / rate_;
        // Equal times give equal pitch ratios, which sounds like an even glide. freq must be above
        // zero since it divides here.
        const float f = t.freq * std::pow(end / t.freq, time / t.length);
        const float env = envelope(time, t.length, t.attack, t.decay, t.release);
        float mod = 0;
        if (t.fmRatio > 0) {
            // Following f rather than the start pitch keeps the FM ratio constant through a glide.
            modPhase += kTwoPi * f * t.fmRatio / rate_;
            mod = t.fmIndex * env * std::sin(modPhase);
        }
        phase += kTwoPi * f / rate_;
        float v = waveAt(t.wave, phase + mod);
        if (t.detune != 0) {
            phase2 += kTwoPi * f * (1 + t.detune) / rate_;
            // Averaging the two voices keeps the level within that of one.
            v = 0.5f * (v + waveAt(t.wave, phase2 + mod));
        }
        // Removing whole turns leaves the wave unbroken while keeping the phases small enough for
        // float precision.
        phase = std::fmod(phase, kTwoPi * 64);
        phase2 = std::fmod(phase2, kTwoPi * 64);
        modPhase = std::fmod(modPhase, kTwoPi * 64);
        addSample(first + i, v * env * t.amp);
    }
}

void SoundBuffer::noise(const Noise& n, Rng& rng) {
    const long first = std::lround(n.start * rate_);
    const long count = std::lround(n.length * rate_);
    const float end = n.endCutoff > 0 ? n.endCutoff : n.cutoff;
    // Two one-pole low-passes in a row: a gentle 12 dB per octave slope.
    float y1 = 0, y2 = 0;
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / rate_;
        const float fc = n.cutoff * std::pow(end / n.cutoff, time / n.length);
        // Turns the cutoff into the share of the gap each filter closes per sample: at 22050 Hz,
        // about 0.5 for 2400 Hz and 0.03 for 120 Hz.
        const float a = 1.0f - std::exp(-kTwoPi * fc / rate_);
        // Takes one draw per sample, even for samples that fall outside the buffer, so the length
        // decides where rng stands afterwards.
        const float white = rng.uniform(-1.0f, 1.0f);
        y1 += a * (white - y1);
        y2 += a * (y1 - y2);
        addSample(first + i, y2 * n.amp * envelope(time, n.length, n.attack, n.decay, n.release));
    }
}

void SoundBuffer::echo(float delaySeconds, float feedback, float wet) {
    // A delay of at least one sample means the value read back has already been computed. In a
    // looping buffer it must not exceed the buffer length, as only one turn is added below.
    const long d = std::max(1L, std::lround(delaySeconds * rate_));
    const long n = static_cast<long>(data_.size());
    const std::vector<float> dry = data_;
    std::vector<float> line(data_.size(), 0.0f);  // the echo signal alone
    // A looping buffer runs the feedback round a few times so its repeats settle
    // into the same state at both ends of the loop.
    const int passes = loops_ ? 6 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            const long j = i - d;
            float back = 0;
            if (j >= 0) {
                back = dry[static_cast<std::size_t>(j)] + line[static_cast<std::size_t>(j)];
            } else if (loops_) {
                const long k = j + n;
                back = dry[static_cast<std::size_t>(k)] + line[static_cast<std::size_t>(k)];
            }
            // The first repeat already carries the feedback factor: with feedback 0.35 and wet
            // 0.5, repeats come in at 0.175 and then about 0.061 of the dry sound. line is kept
            // between passes, so wrapped reads pick up the previous pass.
            line[static_cast<std::size_t>(i)] = feedback * back;
        }
    }
    for (long i = 0; i < n; ++i) {
        data_[static_cast<std::size_t>(i)] =
            dry[static_cast<std::size_t>(i)] + wet * line[static_cast<std::size_t>(i)];
    }
}

void SoundBuffer::normalize(float peak) {
    float maxAbs = 0;
    for (float v : data_) maxAbs = std::max(maxAbs, std::fabs(v));
    // A silent buffer is left alone, as there is no peak to divide by.
    if (maxAbs <= 0) return;
    const float k = peak / maxAbs;
    for (float& v : data_) v *= k;
}

void SoundBuffer::softenEdges(float seconds) {
    const long n = static_cast<long>(data_.size());
    // Capping at half the buffer keeps the two fades from overlapping. The outermost sample at
    // each end becomes exactly zero.
    const long m = std::min(n / 2, std::lround(seconds * rate_));
    for (long i = 0; i < m; ++i) {
        const float k = static_cast<float>(i) / m;
        data_[static_cast<std::size_t>(i)] *= k;
        data_[static_cast<std::size_t>(n - 1 - i)] *= k;
    }
}

}  // namespace brasvel
