// The component classes of platform/render/ that scene files may name: the renderers and the
// particle emitter.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterRenderClasses(TypeRegistry& types);

}  // namespace brasvel
