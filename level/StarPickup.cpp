#include "level/StarPickup.h"

#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Entity.h"

namespace brasvel {

void StarPickup::OnTriggerEnter(Collider& other) {
    if (_taken || !other.GetEntity().CompareTag("LightCharacter")) return;
    _taken = true;
    for (SpriteRenderer* sprite : GetEntity().GetAll<SpriteRenderer>()) sprite->SetEnabled(false);
    if (PickupEffect) PickupEffect->SetActive(true);
    if (!SoundName.empty())
        if (SoundManager* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
            sound->PlayOneShot(SoundName);
    if (SoundManager* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        sound->Vibrate(kBuzzMilliseconds);
}

void StarPickup::OnFrame() {
    if (!_taken || _collidersOff) return;
    for (Collider* collider : GetEntity().GetAll<Collider>()) collider->SetEnabled(false);
    _collidersOff = true;
}

}  // namespace brasvel
