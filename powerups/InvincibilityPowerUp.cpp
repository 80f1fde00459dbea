#include "powerups/InvincibilityPowerUp.h"

#include "frame/PrefKeys.h"
#include "platform/scene/Entity.h"

namespace brasvel {

std::string_view InvincibilityPowerUp::ShopName() const {
    return PrefKeys::InvincibilityTimer;
}

void InvincibilityPowerUp::Begin() {
    _ownTags.assign(ObjectsToDisableTag.size(), std::string{});
    for (size_t i = 0; i < ObjectsToDisableTag.size(); ++i)
        if (Entity* enemy = ObjectsToDisableTag[i].Get()) {
            _ownTags[i] = enemy->Tag();
            enemy->SetTag("Untagged");
        }
}

void InvincibilityPowerUp::Undo() {
    for (size_t i = 0; i < ObjectsToDisableTag.size() && i < _ownTags.size(); ++i)
        if (Entity* enemy = ObjectsToDisableTag[i].Get()) enemy->SetTag(_ownTags[i]);
    _ownTags.clear();
}

}  // namespace brasvel
