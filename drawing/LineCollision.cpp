#include "drawing/LineCollision.h"

#include "drawing/LineFade.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

LineCollision::SharedFlags& LineCollision::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void LineCollision::OnCollisionBegin(Collider& other) {
    if (!other.GetEntity().CompareTag("LightCharacter")) return;
    World& world = GetWorld();
    Flags(world).CharacterCollidedWithLine = true;
    // The line is this piece's parent. A piece made after its line was already destroyed hangs
    // at the top level; it is then the whole of what is left of that line.
    EntityRef line = GetEntity().Parent();
    if (line) LineFade::Leave(world, *line, other.GetEntity().Position().XY());
    world.Destroy(line ? line : GetEntity().Ref());
    // End caps of a straight stroke; freehand levels have none.
    if (EntityRef cap = world.Find("FirstCircle")) world.Destroy(cap);
    if (EntityRef cap = world.Find("SecondCircle")) world.Destroy(cap);
}

}  // namespace brasvel
