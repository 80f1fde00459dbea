#include "stage/DestroyAfterTime.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void DestroyAfterTime::OnFirstFrame() {
    // A negative or unreadable time means at once, not never.
    const float seconds =
        std::isfinite(TimeToWaitToDestroy) && TimeToWaitToDestroy > 0 ? TimeToWaitToDestroy : 0.0f;
    GetWorld().Destroy(GetEntity().Ref(), seconds);
}

}  // namespace brasvel
