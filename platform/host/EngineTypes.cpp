#include "platform/host/EngineTypes.h"

#include "platform/audio/AudioClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/scene/SceneClasses.h"
#include "platform/ui/UiClasses.h"

namespace brasvel {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneClasses(types);
    RegisterPhysicsClasses(types);
    RegisterRenderClasses(types);
    RegisterUiClasses(types);
    RegisterAudioClasses(types);
}

}  // namespace brasvel
