// The one registry of live objects: the scene's sound player and the coin adder. Each registers
// itself on its first frame; the references test as absent once their entity is destroyed, and
// the registrants clear them when they are freed so no reference outlives its World.
#pragma once

#include "platform/Refs.h"

namespace brasvel {

class SoundManager;
class AddCoinsManager;  // the coin adder; its class is written with the coin wallet

class GlobalRefs {
  public:
    // Qualified type names: inside this class the unqualified names mean the fields.
    static inline Ref<brasvel::SoundManager> SoundManager;
    static inline Ref<brasvel::AddCoinsManager> AddCoinsManager;
};

}  // namespace brasvel
