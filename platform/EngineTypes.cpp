#include "platform/EngineTypes.h"

#include "platform/Camera.h"

namespace brasvel {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Camera>("Camera");
    // Each subsystem adds its component types below, one line per type.
}

}  // namespace brasvel
