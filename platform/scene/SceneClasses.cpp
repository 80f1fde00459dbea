#include "platform/scene/SceneClasses.h"

#include "platform/scene/Camera.h"

namespace brasvel {

void RegisterSceneClasses(TypeRegistry& types) {
    types.Register<Camera>();
}

}  // namespace brasvel
