#include "level/LevelBounds.h"

#include "level/LightCollision.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

bool LevelBounds::Contains(Vec2 point) const {
    // Written so that a position that is not a number is outside too.
    return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
}

void LevelBounds::OnFrame() {
    const Entity* character = Character.Get();
    // A character switched off has already died or won.
    if (!character || !character->ActiveInHierarchy()) return;
    LightCollision::SharedFlags& flags = LightCollision::Flags(GetWorld());
    if (flags.PlayerDied || flags.WinLevel || Contains(character->Position().XY())) return;
    Log().Write("Left the level!");
    flags.PlayerDied = true;
}

}  // namespace brasvel
