// The level's bounds: a rectangle of the world, set by the level's data, that the character
// never leaves alive. Once its centre is outside (over the top, past a side, under the bottom,
// however it got there) it counts as dead exactly as on an enemy, and the level reloads. The
// rectangle belongs to the level, not to the screen, so a level bigger than the view (a camera
// that follows) draws its own; no shield protects from it.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class LevelBounds : public Behaviour {
  public:
    EntityRef Character;
    Vec2 Min;  // world units: the lower left corner
    Vec2 Max;  // the upper right corner

    static void Describe(ClassTable<LevelBounds>& t) {
        t.Field<&LevelBounds::Character>().Field<&LevelBounds::Min>().Field<&LevelBounds::Max>();
    }

    void OnFrame() override;

    bool Contains(Vec2 point) const;
};

}  // namespace brasvel
