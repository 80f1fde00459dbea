// The behaviour classes of frame/ that scene files may name: the hosting contract's game side: game
// services, sounds, toasts.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterFrameClasses(TypeRegistry& types);

}  // namespace brasvel
