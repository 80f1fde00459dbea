// The one-instance-per-run pattern of the music carrier, the sound enforcer and the watermark.
// The first behaviour of its class to be created keeps its entity across scene loads; a copy
// created while that one lives switches its own entity off at once (so it never plays, draws or
// runs a hook) and destroys it. The instance is held by reference, which goes stale once the
// entity is gone, so a later copy then takes over instead of meeting a dangling pointer.
#pragma once

#include "platform/scene/Entity.h"
#include "platform/scene/Refs.h"
#include "platform/scene/World.h"

namespace brasvel {

template <class T>
struct PersistentSingleton {
    Ref<T> instance;

    // Call from T's OnCreate (T first among its entity's components, so that a copy switched
    // off here never creates the others). True when `self` is the instance.
    static bool Claim(T& self) {
        World& world = self.GetWorld();
        Ref<T>& current = world.Context().Get<PersistentSingleton<T>>().instance;
        if (T* live = current.Get(); live && live != &self) {
            Entity& copy = self.GetEntity();
            copy.SetActive(false);
            world.Destroy(copy.Ref());
            return false;
        }
        current = Ref<T>(&self);
        world.MarkSurvivesSceneLoad(self.GetEntity());
        return true;
    }
    static T* Instance(World& world) {
        return world.Context().Get<PersistentSingleton<T>>().instance.Get();
    }
};

}  // namespace brasvel
