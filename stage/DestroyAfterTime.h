// Removes its entity (a burst effect, say) TimeToWaitToDestroy seconds of scaled time after
// its first frame.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class DestroyAfterTime : public Behaviour {
  public:
    float TimeToWaitToDestroy = 1;

    static void Describe(ClassTable<DestroyAfterTime>& t) {
        t.Field<&DestroyAfterTime::TimeToWaitToDestroy>();
    }

    void OnFirstFrame() override;
};

}  // namespace brasvel
