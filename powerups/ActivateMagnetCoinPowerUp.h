// The magnet pickup ("MagnetPower"): while it lasts the magnet area around the character (a
// trigger child of it carrying MagnetCoinAttractor, untagged, so it never counts as the
// character itself) is switched on and pulls coins in.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/ui/UiText.h"
#include "powerups/TimedPowerUp.h"

namespace brasvel {

class ActivateMagnetCoinPowerUp : public TimedPowerUp {
  public:
    EntityRef MagnetArea;
    TemplateRef ParticleToInstantiate;  // optional, copied where the pickup was
    EntityRef MagnetUI;                 // the countdown panel, optional
    Ref<UiText> MagnetTimeLeftText;

    static void Describe(ClassTable<ActivateMagnetCoinPowerUp>& t) {
        t.Field<&ActivateMagnetCoinPowerUp::MagnetArea>()
            .Field<&ActivateMagnetCoinPowerUp::ParticleToInstantiate>()
            .Field<&ActivateMagnetCoinPowerUp::MagnetUI>()
            .Field<&ActivateMagnetCoinPowerUp::MagnetTimeLeftText>()
            .Routine<&ActivateMagnetCoinPowerUp::RestoreNoMagnet>();
    }

    Task RestoreNoMagnet() { return RestoreAfterTime(); }

  protected:
    std::string_view PickupTag() const override { return "MagnetPower"; }
    std::string_view ShopName() const override;
    Entity* Panel() const override { return MagnetUI.Get(); }
    UiText* TimeLeftText() const override { return MagnetTimeLeftText.Get(); }
    const TemplateRef& Particle() const override { return ParticleToInstantiate; }
    void BeforeSetUp() override;
    void Announce() override;
    void Begin() override;
    void Undo() override;
    void CountdownEnded() override;
};

}  // namespace brasvel
