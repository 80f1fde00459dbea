// The speed pickup ("SpeedPower"): while it lasts the character's body falls harder, its
// gravity scale raised by 0.5 over its own (CharacterGravity).
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/ui/UiText.h"
#include "powerups/TimedPowerUp.h"

namespace brasvel {

class Rigidbody2D;

class SpeedPowerUp : public TimedPowerUp {
  public:
    TemplateRef ParticleToInstantiate;  // optional, copied where the pickup was
    EntityRef SpeedUI;                  // the countdown panel, optional
    Ref<UiText> SpeedTimeLeftText;

    static void Describe(ClassTable<SpeedPowerUp>& t) {
        t.Field<&SpeedPowerUp::ParticleToInstantiate>()
            .Field<&SpeedPowerUp::SpeedUI>()
            .Field<&SpeedPowerUp::SpeedTimeLeftText>()
            .Routine<&SpeedPowerUp::RestoreInitialGravity>();
    }

    Task RestoreInitialGravity() { return RestoreAfterTime(); }

  protected:
    std::string_view PickupTag() const override { return "SpeedPower"; }
    std::string_view ShopName() const override;
    Entity* Panel() const override { return SpeedUI.Get(); }
    UiText* TimeLeftText() const override { return SpeedTimeLeftText.Get(); }
    const TemplateRef& Particle() const override { return ParticleToInstantiate; }
    void AfterSetUp() override;
    bool CanBegin() override;
    void Begin() override;
    void Undo() override;

  private:
    Ref<Rigidbody2D> _rb2D;
    float _gravityToAdd = 0.5f;
};

}  // namespace brasvel
