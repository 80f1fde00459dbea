// The behaviour classes of stage/ that scene files may name: camera, moving scenery, gravity zones
// and lamps.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterStageClasses(TypeRegistry& types);

}  // namespace brasvel
