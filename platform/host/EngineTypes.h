// Registers the engine's own component types (colliders, renderers, UI, audio, camera) under
// the names that scene files use.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace brasvel
