// The behaviour classes of services/ that scene files may name: the outside services' wrappers:
// rewarded videos, mediation, social, analytics, attribution.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterServicesClasses(TypeRegistry& types);

}  // namespace brasvel
