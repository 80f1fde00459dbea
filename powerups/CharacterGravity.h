// The character's gravity scale as two sources decide it: the power-ups (speed and slow motion
// add to or take from it) and the gravity zones (a UFO beam), which override it while the
// character is inside one. Leaving the last zone gives back what the power-ups say, so a zone
// never erases a power-up that is still running, nor brings back one that has ended.
//
// The power-ups' scale is the body's own scale (read when the first effect begins outside any
// zone) plus the change of every effect running, so overlapping speed and slow motion end at
// the body's own scale whatever order they end in.
//
// The state belongs to the World and to one character body: a new body (the next scene's
// character) starts again from a scale of 1 and no zone.
#pragma once

#include <vector>

#include "platform/core/Ids.h"

namespace brasvel {

class Rigidbody2D;
class World;

class CharacterGravity {
  public:
    // The timed effects that change the gravity scale, one change each.
    enum class Effect { Speed, SlowMotion };
    struct State {
        ObjectId body;              // the body these values belong to
        float PowerUpScale = 1;     // what the power-ups say
        float OwnScale = 1;         // the body's own, under the effects
        float Changes[2] = {0, 0};  // by Effect
        struct Zone {
            ObjectId id;
            float scale = 1;
        };
        std::vector<Zone> zones;  // the zones the body is inside, in order of entry
    };

    // The power-ups' scale for `body`; applied at once unless a zone overrides it.
    static void SetPowerUpScale(Rigidbody2D& body, float scale);
    static float PowerUpScale(Rigidbody2D& body);
    // One effect's change to the body's own scale (0: the effect is over); the power-ups'
    // scale becomes the own scale plus every change running.
    static void SetEffectChange(Rigidbody2D& body, Effect effect, float change);
    // `zone` (any id naming the zone) holds the body at `scale` until it leaves; entering
    // again, or being told every step while inside, changes nothing but the scale.
    static void EnterZone(Rigidbody2D& body, ObjectId zone, float scale);
    static void LeaveZone(Rigidbody2D& body, ObjectId zone);
    static bool InsideZone(Rigidbody2D& body);
    // The scale the body should have now: the last zone entered, else the power-ups'.
    static float Effective(Rigidbody2D& body);

  private:
    static State& For(Rigidbody2D& body);
    static void Apply(Rigidbody2D& body);
};

}  // namespace brasvel
