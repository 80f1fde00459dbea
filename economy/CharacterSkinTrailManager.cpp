#include "economy/CharacterSkinTrailManager.h"

#include <string>

#include "economy/SkinOwnership.h"
#include "frame/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

Color CharacterSkinTrailManager::TrailColor(int skinNumber) {
    static constexpr std::array<Color, Skin::kCount> kTrail = {
        colors::Magenta, colors::Green,  colors::Cyan,    colors::Blue,
        colors::Red,     colors::Yellow, colors::Grey,    colors::Magenta,
        colors::Green,   colors::Blue,   colors::Magenta, colors::Magenta,
    };
    return Skin::IsSkinNumber(skinNumber) ? kTrail[static_cast<size_t>(skinNumber)] : colors::White;
}

const AssetPath& CharacterSkinTrailManager::SpriteOf(int n) const {
    const AssetPath* table[Skin::kCount] = {
        &DefaultSkin,   &SkinToAquire1, &SkinToAquire2,  &SkinToAquire3,
        &SkinToAquire4, &SkinToAquire5, &SkinToAquire6,  &SkinToAquire7,
        &SkinToAquire8, &SkinToAquire9, &SkinToAquire10, &SkinToAquire11,
    };
    return *table[n];
}

TrailRenderer* CharacterSkinTrailManager::FindTrail() const {
    Entity* character = LightCharacter.Get();
    if (!character) return nullptr;
    if (auto* trail = character->Get<TrailRenderer>()) return trail;
    for (ObjectId id : character->Children()) {
        Entity* child = GetWorld().GetEntity(id);
        if (!child || !child->ActiveInHierarchy()) continue;
        if (auto* trail = child->GetInChildren<TrailRenderer>()) return trail;
    }
    return nullptr;
}

void CharacterSkinTrailManager::OnCreate() {
    _aquiredSkin = Prefs().GetInt(PrefKeys::SkinAquired, 0);
    if (!SkinOwnership::IsOwned(Prefs(), _aquiredSkin)) {
        Log().Warn("Stored skin not usable, the scene's is kept: " + std::to_string(_aquiredSkin));
        return;
    }
    _aquiredSprite = SpriteOf(_aquiredSkin);
    if (TrailRenderer* trail = FindTrail()) trail->StartColor = TrailColor(_aquiredSkin);
    Entity* character = LightCharacter.Get();
    SpriteRenderer* sprite = character ? character->Get<SpriteRenderer>() : nullptr;
    if (sprite && !_aquiredSprite.empty()) sprite->SetSprite(_aquiredSprite);
}

}  // namespace brasvel
