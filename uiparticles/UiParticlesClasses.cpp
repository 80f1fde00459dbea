#include "uiparticles/UiParticlesClasses.h"

#include "uiparticles/ParticleSystemOnUi.h"

namespace brasvel {

void RegisterUiParticlesClasses(TypeRegistry& types) {
    types.Register<ParticleSystemOnUi>();
}

}  // namespace brasvel
