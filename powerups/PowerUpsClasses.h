// The behaviour classes of powerups/ that scene files may name: the timed power-ups and their
// upgrade shop rows.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterPowerUpsClasses(TypeRegistry& types);

}  // namespace brasvel
