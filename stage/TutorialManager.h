// A one-time hint: the first collider to enter its trigger area shows the hint entity and
// the trigger removes itself, so the hint appears at most once per scene load.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class TutorialManager : public Behaviour {
  public:
    EntityRef ObjectToActivate;  // inactive in the scene

    static void Describe(ClassTable<TutorialManager>& t) {
        t.Field<&TutorialManager::ObjectToActivate>();
    }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brasvel
