// Ties the character's gravity to an on-screen toggle: on, it falls normally (scale 1); off,
// it falls upwards a little more gently (scale -0.8). Set every frame, so the toggle always
// wins, except inside a gravity zone, which overrides it while the character is there.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

class BallGravity : public Behaviour {
  public:
    // The character entity: its body is made only once the line is drawn, so it is looked up
    // there every frame, and until then there is nothing to set.
    EntityRef CharacterRigidBody;
    Ref<UiToggle> gravityCheck;

    static constexpr float kOnGravity = 1;
    static constexpr float kOffGravity = -0.8f;

    static void Describe(ClassTable<BallGravity>& t) {
        t.Field<&BallGravity::CharacterRigidBody>().Field<&BallGravity::gravityCheck>();
    }

    void OnFrame() override;
};

}  // namespace brasvel
