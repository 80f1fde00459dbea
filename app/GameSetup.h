// Registers every component and behaviour class that the game's scene files may name.
#pragma once

#include "platform/ClassTable.h"

namespace brasvel {

void RegisterGameTypes(TypeRegistry& types);

}  // namespace brasvel
