// The one registry of live objects: the scene's sound player and the coin adder. Each registers
// itself on its first frame; the references test as absent once their entity is destroyed. The
// registry belongs to the World, so no reference outlives it and two Worlds never share one.
#pragma once

#include "platform/scene/Refs.h"
#include "platform/scene/World.h"

namespace brasvel {

class SoundManager;
class AddCoinsManager;  // the coin adder; its class is written with the coin wallet

struct GlobalRefs {
    // Qualified type names: inside this struct the unqualified names mean the fields.
    Ref<brasvel::SoundManager> SoundManager;
    Ref<brasvel::AddCoinsManager> AddCoinsManager;

    static GlobalRefs& Of(World& world) { return world.Context().Get<GlobalRefs>(); }
};

}  // namespace brasvel
