#include "platform/physics/PhysicsClasses.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"

namespace brasvel {

void RegisterPhysicsClasses(TypeRegistry& types) {
    types.Register<Rigidbody2D>();
    types.Register<BoxCollider2D>();
    types.Register<CircleCollider2D>();
    types.Register<EdgeCollider2D>();
    types.Register<PolygonCollider2D>();
}

}  // namespace brasvel
