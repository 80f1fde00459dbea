// The behaviour classes of economy/ that scene files may name: coins, the win panel's coin doubling
// and the skins.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterEconomyClasses(TypeRegistry& types);

}  // namespace brasvel
