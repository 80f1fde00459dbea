// The component classes of platform/audio/ that scene files may name: the sound sources.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

void RegisterAudioClasses(TypeRegistry& types);

}  // namespace brasvel
