// What is left on screen of a line the character has bounced off. The line itself goes at
// once (it serves for one bounce), but a copy of its look stays for a moment and fades from
// where it was hit outwards to both ends, so the player sees the line used up by the bounce
// instead of blinking out. The copy has no collider and no tag: nothing but the picture knows it.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class Entity;
class World;

class LineFade : public Behaviour {
  public:
    static constexpr float kSeconds = 0.45f;

    static void Describe(ClassTable<LineFade>&) {}

    // Leaves a fading copy of `line`'s polyline (if it draws one) hit at world point `hit`.
    static void Leave(World& world, const Entity& line, Vec2 hit);

    void OnFrame() override;

    // Where along the copy (0..1, as its gradient runs) the hit was.
    float HitAt() const { return _hitAt; }

  private:
    Gradient _colors;  // the line's own colours and alpha
    float _hitAt = 0;
    bool _loop = false;  // a straight stroke's segment is drawn there and back
    float _elapsed = 0;
};

}  // namespace brasvel
