#include "stage/TurnOnLights.h"

#include <vector>

#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/World.h"

namespace brasvel {

TurnOnLights::SharedFlags& TurnOnLights::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

namespace {

// Every active entity below `e`, parents before their children.
void CollectActiveBelow(const Entity& e, std::vector<EntityRef>& out) {
    for (size_t i = 0; i < e.ChildCount(); ++i) {
        Entity* child = e.Child(i).Get();
        if (!child || !child->ActiveInHierarchy()) continue;
        out.push_back(child->Ref());
        CollectActiveBelow(*child, out);
    }
}

// Gathered first and then switched off, so a grandchild is switched off itself rather than
// only hidden with its parent.
void DeactivateDescendants(const Entity& e) {
    std::vector<EntityRef> below;
    CollectActiveBelow(e, below);
    for (const EntityRef& ref : below)
        if (Entity* d = ref.Get()) d->SetActive(false);
}

}  // namespace

void TurnOnLights::OnTriggerEnter(Collider& other) {
    if (!other.GetEntity().CompareTag("LightCharacter") || _lit) return;
    _lit = true;
    _litAt = Time().time;
    World& world = GetWorld();
    Flags(world).ActivateRipple = true;
    StartTask("GlowOff");
    StartTask("GlowOn");
    Entity& lamp = GetEntity();
    if (ParticleToInstantiate) world.Instantiate(ParticleToInstantiate, lamp.Position());
    if (auto* collider = lamp.Get<CircleCollider2D>()) collider->SetEnabled(false);
    if (auto* sprite = lamp.Get<SpriteRenderer>()) sprite->SetEnabled(false);
    DeactivateDescendants(lamp);
    world.Destroy(lamp.Ref(), kLampLifetime);
}

// The removal and a glow can fall due in the same frame (twelve waits of 0.25 s end exactly at
// 3 s); the lamp goes first, so what is due at 3 s or later is never handled.
bool TurnOnLights::BeforeRemoval(double secondsAfterLighting) const {
    constexpr double kSlack = 1e-4;  // frame times summed in float are not exact
    return secondsAfterLighting < kLampLifetime - kSlack;
}

Task TurnOnLights::GlowOff() {
    for (size_t i = 0; i < GlowObjectsToDeactivate.size(); ++i) {
        Entity* glow = GlowObjectsToDeactivate[i].Get();
        if (!glow) continue;
        if (!BeforeRemoval(Time().time - _litAt)) co_return;
        Log().Write("Glow off i: ", i);
        glow->SetActive(false);
        co_await WaitForSeconds(kOffInterval);
    }
}

Task TurnOnLights::GlowOn() {
    for (size_t i = 0; i < GlowObjectsToActivate.size(); ++i) {
        Entity* glow = GlowObjectsToActivate[i].Get();
        if (!glow) continue;
        if (!BeforeRemoval(Time().time - _litAt)) co_return;
        glow->SetActive(true);
        if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
            sound->PlayOneShot("LightSound1");
        co_await WaitForSeconds(kOnInterval);
    }
}

}  // namespace brasvel
