#include "stage/RipplePostProcessor.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PostProcessImage.h"
#include "stage/TurnOnLights.h"

namespace brasvel {

void RipplePostProcessor::OnFirstFrame() {
    TurnOnLights::Flags(GetWorld()).ActivateRipple = false;
}

void RipplePostProcessor::OnFrame() {
    TurnOnLights::SharedFlags& flags = TurnOnLights::Flags(GetWorld());
    const float ceiling = std::isfinite(MaxAmount) ? std::max(0.0f, MaxAmount) : 0.0f;
    if (flags.ActivateRipple) _amount = ceiling;
    RippleMaterial.SetFloat(Material::kAmount, _amount);
    const float friction = std::isfinite(Friction) ? std::clamp(Friction, 0.0f, kMaxFriction) : 0;
    _amount = std::min(_amount * friction, ceiling);
    if (_amount < kFlushBelow) _amount = 0;
    flags.ActivateRipple = false;
}

void RipplePostProcessor::OnPostProcess(PostProcessImage& image) {
    image.effect = &RippleMaterial;
}

}  // namespace brasvel
