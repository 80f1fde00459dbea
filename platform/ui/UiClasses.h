// The component classes of platform/ui/ that scene files may name: canvases, layout, images, texts,
// controls and animators.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterUiClasses(TypeRegistry& types);

}  // namespace brasvel
