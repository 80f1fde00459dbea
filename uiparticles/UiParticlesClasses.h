// The behaviour classes of uiparticles/ that scene files may name: the particle system drawn on a
// UI panel.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterUiParticlesClasses(TypeRegistry& types);

}  // namespace brasvel
