#include "app/GameSetup.h"

namespace brasvel {

void RegisterGameTypes(TypeRegistry& types) {
    (void)types;
}

}  // namespace brasvel
