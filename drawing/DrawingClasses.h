// The behaviour classes of drawing/ that scene files may name: the drawn line and its contacts.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterDrawingClasses(TypeRegistry& types);

}  // namespace brasvel
