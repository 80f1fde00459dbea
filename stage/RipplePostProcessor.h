// On the camera: draws every frame through a full-screen ripple whose strength jumps to
// MaxAmount when a lamp lights and then dies away by Friction each frame (frames, not
// seconds, so it also settles while the game is paused).
#pragma once

#include <string>

#include "platform/render/MaterialCodec.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class RipplePostProcessor : public Behaviour {
  public:
    Material RippleMaterial{std::string(Material::kRippleShader)};
    float MaxAmount = 50;
    float Friction = 0.9f;

    // Strengths below this cannot be seen; they become 0 so the pass turns into a plain copy.
    static constexpr float kFlushBelow = 1e-3f;
    // The strongest decay factor used: a Friction of 1 or more would never let a ripple end
    // (or make it grow each frame).
    static constexpr float kMaxFriction = 0.99f;

    static void Describe(ClassTable<RipplePostProcessor>& t) {
        t.Field<&RipplePostProcessor::RippleMaterial>()
            .Field<&RipplePostProcessor::MaxAmount>()
            .Field<&RipplePostProcessor::Friction>();
    }

    // A lamp lit in an earlier scene (one without this pass) does not ripple this one.
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPostProcess(PostProcessImage& image) override;

    float Amount() const { return _amount; }

  private:
    float _amount = 0;
};

}  // namespace brasvel
