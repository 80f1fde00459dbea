#include "menus/MusicTransition.h"

#include "frame/PersistentSingleton.h"

namespace brasvel {

void MusicTransition::OnCreate() {
    PersistentSingleton<MusicTransition>::Claim(*this);
}

}  // namespace brasvel
