#include "platform/host/EngineTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFlow.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Camera>("Camera");
    // Each subsystem adds its component types below, one line per type.
    types.Register<Rigidbody2D>("Rigidbody2D");
    types.Register<BoxCollider2D>("BoxCollider2D");
    types.Register<CircleCollider2D>("CircleCollider2D");
    types.Register<EdgeCollider2D>("EdgeCollider2D");
    types.Register<PolygonCollider2D>("PolygonCollider2D");
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<PolylineRenderer>("PolylineRenderer");
    types.Register<TrailRenderer>("TrailRenderer");
    types.Register<ParticleEmitter>("ParticleEmitter");
    types.Register<UiCanvas>("UiCanvas");
    types.Register<UiSafeArea>("UiSafeArea");
    types.Register<UiFitInside>("UiFitInside");
    types.Register<UiFlow>("UiFlow");
    types.Register<UiScrollView>("UiScrollView");
    types.Register<UiRect>("UiRect");
    types.Register<UiImage>("UiImage");
    types.Register<UiText>("UiText");
    types.Register<UiButton>("UiButton");
    types.Register<UiToggle>("UiToggle");
    types.Register<UiMeshGraphic>("UiMeshGraphic");
    types.Register<MusicSource>("MusicSource");
    types.Register<Animator>("Animator");
    types.Register<AudioSource>("AudioSource");
}

}  // namespace brasvel
