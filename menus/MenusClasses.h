// The behaviour classes of menus/ that scene files may name: level select, chapters, loading,
// panels, pause, sound, rating and links.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterMenusClasses(TypeRegistry& types);

}  // namespace brasvel
