// A lamp that the glowing character lights by touching it, once: the lamp hides, a burst
// flies from it, one row of glows switches on (a chime each, 0.25 s apart) while another
// switches off (0.5 s apart), the whole picture ripples, and 3 s later the lamp is gone, its
// two glow sequences with it.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;

class TurnOnLights : public Behaviour {
  public:
    struct SharedFlags {
        bool ActivateRipple = false;  // a lamp lit; RipplePostProcessor takes it
    };
    static SharedFlags& Flags(World& world);

    TemplateRef ParticleToInstantiate;
    std::vector<EntityRef> GlowObjectsToActivate;
    std::vector<EntityRef> GlowObjectsToDeactivate;

    static constexpr float kOnInterval = 0.25f;
    static constexpr float kOffInterval = 0.5f;
    static constexpr float kLampLifetime = 3;

    static void Describe(ClassTable<TurnOnLights>& t) {
        t.Field<&TurnOnLights::ParticleToInstantiate>()
            .Field<&TurnOnLights::GlowObjectsToActivate>()
            .Field<&TurnOnLights::GlowObjectsToDeactivate>()
            .Routine<&TurnOnLights::GlowOff>()
            .Routine<&TurnOnLights::GlowOn>();
    }

    void OnTriggerEnter(Collider& other) override;
    bool Lit() const { return _lit; }

    Task GlowOff();
    Task GlowOn();

  private:
    // Whether a glow due at `secondsAfterLighting` still comes before the lamp goes.
    bool BeforeRemoval(double secondsAfterLighting) const;

    bool _lit = false;  // however many contacts arrive in the same step, it lights once
    double _litAt = 0;  // scaled time of the lighting
};

}  // namespace brasvel
