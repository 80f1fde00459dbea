// The closed form of the scenery's swinging motions, and a track that keeps an entity on it.
//
// A sway driven by a rate of Amplitude * sin(Speed * t) (or cos for rocking) lands, integrated
// from rest, on the offsets below. Computing the offset from the elapsed time, rather than
// adding rate * dt every frame, keeps the motion exact whatever the frame times: it neither
// drifts nor grows out of its range after hours. A speed of 0 is no motion.
#pragma once

namespace brasvel {

// (Amplitude / Speed) * (1 - cos(Speed * t)): between 0 and 2 * Amplitude / Speed.
float SwayOffset(float amplitude, float speed, double t);
// (Amplitude / Speed) * sin(Speed * t): between -Amplitude / Speed and +Amplitude / Speed.
float RockOffset(float amplitude, float speed, double t);

// One coordinate kept at base + offset. The base is where the coordinate stood when the sway
// began; a move made by someone else (a parent, a script) shifts the base with it, so the
// whole sway moves along instead of being pulled back.
class SwayTrack {
  public:
    // The value to write now, given the value found and this frame's offset.
    float Next(float current, float offset);

  private:
    bool started_ = false;
    float base_ = 0;
    float written_ = 0;
};

}  // namespace brasvel
