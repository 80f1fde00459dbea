// Switches an animator on once a delay of scaled time has passed since this behaviour's first
// frame (a waiting pause stretches it). One wait, not one more per frame.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/Animator.h"

namespace brasvel {

class AnimatorDelay : public Behaviour {
  public:
    Ref<Animator> DelayedAnimator;  // switched off in the scene
    float InvokeAfterTimeAmount = 0;

    static void Describe(ClassTable<AnimatorDelay>& t) {
        t.Field<&AnimatorDelay::DelayedAnimator>()
            .Field<&AnimatorDelay::InvokeAfterTimeAmount>()
            .Method<&AnimatorDelay::StartAnimation>();
    }

    void OnFrame() override;
    void StartAnimation();

    bool HasScheduled() const { return _scheduled; }

  private:
    bool _scheduled = false;
};

}  // namespace brasvel
