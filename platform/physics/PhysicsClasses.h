// The component classes of platform/physics/ that scene files may name: bodies and colliders.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterPhysicsClasses(TypeRegistry& types);

}  // namespace brasvel
