// The behaviour classes of level/ that scene files may name: the character's contacts, the level
// manager and the star record file.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterLevelClasses(TypeRegistry& types);

}  // namespace brasvel
