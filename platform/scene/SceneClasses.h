// The component classes of platform/scene/ that scene files may name: the scene's camera.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterSceneClasses(TypeRegistry& types);

}  // namespace brasvel
