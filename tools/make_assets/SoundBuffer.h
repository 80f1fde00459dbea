// A mono sample buffer with the few synthesis steps the game's sounds are made of:
// enveloped tones (plain or FM), filtered noise, echo, normalising. A looping buffer
// wraps every write and echo round its end, so the loop joins without a seam.
#pragma once

#include <vector>

#include "tools/make_assets/Rng.h"

namespace brasvel {

class SoundBuffer {
  public:
    enum class Wave { Sine, Triangle, SoftSquare };

    struct Tone {
        float start = 0;      // seconds
        float length = 0.2f;  // seconds, release included
        float freq = 440;     // Hz at the start
        float endFreq = 0;    // Hz at the end (exponential glide); 0 keeps freq
        float amp = 0.5f;
        float attack = 0.005f;  // seconds to full level
        float decay = 0;        // exponential decay time constant in seconds; 0 holds
        float release = 0.02f;  // seconds of fade at the end
        Wave wave = Wave::Sine;
        float fmRatio = 0;  // FM modulator at freq * ratio; 0 is no FM
        float fmIndex = 0;  // modulation depth, fading with the envelope
        float detune = 0;   // adds a second voice detuned by this fraction
    };

    struct Noise {
        float start = 0;
        float length = 0.3f;
        float amp = 0.5f;
        float cutoff = 2000;  // low-pass cutoff at the start, Hz
        float endCutoff = 0;  // at the end (exponential glide); 0 keeps cutoff
        float attack = 0.003f;
        float decay = 0.1f;
        float release = 0.03f;
    };

    SoundBuffer(int sampleRate, float seconds, bool loops = false);

    void tone(const Tone& t);
    void noise(const Noise& n, Rng& rng);
    // Feedback echo; in a looping buffer the repeats wrap round the end.
    void echo(float delaySeconds, float feedback, float wet);
    void normalize(float peak);
    // Short fades at both ends so a one-shot never clicks.
    void softenEdges(float seconds);

    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return data_; }

  private:
    void addSample(long index, float value);

    int rate_;
    bool loops_;
    std::vector<float> data_;
};

}  // namespace brasvel
