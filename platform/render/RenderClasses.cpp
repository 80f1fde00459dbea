#include "platform/render/RenderClasses.h"

#include "platform/render/ParticleEmitter.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace brasvel {

void RegisterRenderClasses(TypeRegistry& types) {
    types.Register<SpriteRenderer>();
    types.Register<PolylineRenderer>();
    types.Register<TrailRenderer>();
    types.Register<ParticleEmitter>();
}

}  // namespace brasvel
