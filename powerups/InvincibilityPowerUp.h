// The invincibility pickup ("InvincibilityPower"): while it lasts the listed enemies carry the
// tag "Untagged", so touching them does not kill; at the end each gets back the tag it had.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/ClassTable.h"
#include "platform/ui/UiText.h"
#include "powerups/TimedPowerUp.h"

namespace brasvel {

class InvincibilityPowerUp : public TimedPowerUp {
  public:
    TemplateRef ParticleToInstantiate;  // optional, copied where the pickup was
    std::vector<EntityRef> ObjectsToDisableTag;
    EntityRef InvincibilityUI;  // the countdown panel, optional
    Ref<UiText> InvincibilityTimeLeftText;

    static void Describe(ClassTable<InvincibilityPowerUp>& t) {
        t.Field<&InvincibilityPowerUp::ParticleToInstantiate>()
            .Field<&InvincibilityPowerUp::ObjectsToDisableTag>()
            .Field<&InvincibilityPowerUp::InvincibilityUI>()
            .Field<&InvincibilityPowerUp::InvincibilityTimeLeftText>()
            .Routine<&InvincibilityPowerUp::ReactivateEnemies>();
    }

    Task ReactivateEnemies() { return RestoreAfterTime(); }

  protected:
    std::string_view PickupTag() const override { return "InvincibilityPower"; }
    std::string_view ShopName() const override;
    Entity* Panel() const override { return InvincibilityUI.Get(); }
    UiText* TimeLeftText() const override { return InvincibilityTimeLeftText.Get(); }
    const TemplateRef& Particle() const override { return ParticleToInstantiate; }
    void Begin() override;
    void Undo() override;

  private:
    std::vector<std::string> _ownTags;  // by entry of ObjectsToDisableTag, while in effect
};

}  // namespace brasvel
