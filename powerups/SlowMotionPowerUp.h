// The slow-motion pickup ("SlowPower"): while it lasts the character's body falls more gently,
// its gravity scale lowered by 0.5 under its own (CharacterGravity). The game's time
// scale is not touched.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/ui/UiText.h"
#include "powerups/TimedPowerUp.h"

namespace brasvel {

class Rigidbody2D;

class SlowMotionPowerUp : public TimedPowerUp {
  public:
    TemplateRef ParticleToInstantiate;  // optional, copied where the pickup was
    EntityRef SlowUI;                   // the countdown panel, optional
    Ref<UiText> SlowTimeLeftText;

    static void Describe(ClassTable<SlowMotionPowerUp>& t) {
        t.Field<&SlowMotionPowerUp::ParticleToInstantiate>()
            .Field<&SlowMotionPowerUp::SlowUI>()
            .Field<&SlowMotionPowerUp::SlowTimeLeftText>()
            .Routine<&SlowMotionPowerUp::RestoreInitialGravity>();
    }

    Task RestoreInitialGravity() { return RestoreAfterTime(); }

  protected:
    std::string_view PickupTag() const override { return "SlowPower"; }
    std::string_view ShopName() const override;
    Entity* Panel() const override { return SlowUI.Get(); }
    UiText* TimeLeftText() const override { return SlowTimeLeftText.Get(); }
    const TemplateRef& Particle() const override { return ParticleToInstantiate; }
    bool CanBegin() override;
    void Begin() override;
    void Undo() override;

  private:
    Ref<Rigidbody2D> _rb2D;
    float _gravityToSubtract = 0.5f;
};

}  // namespace brasvel
