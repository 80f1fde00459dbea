// Dresses the character in the chosen skin when a level loads: its sprite and the start colour
// of its motion trail follow the skin table. A stored skin number outside 0..11, or one the
// player does not own, keeps the scene's sprite and trail.
#pragma once

#include <array>

#include "economy/Skin.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class TrailRenderer;

class CharacterSkinTrailManager : public Behaviour {
  public:
    EntityRef LightCharacter;
    AssetPath DefaultSkin;
    AssetPath SkinToAquire1, SkinToAquire2, SkinToAquire3, SkinToAquire4, SkinToAquire5,
        SkinToAquire6, SkinToAquire7, SkinToAquire8, SkinToAquire9, SkinToAquire10, SkinToAquire11;

    static void Describe(ClassTable<CharacterSkinTrailManager>& t) {
        using C = CharacterSkinTrailManager;
        t.Field("LightCharacter", &C::LightCharacter)
            .Field("DefaultSkin", &C::DefaultSkin)
            .Field("SkinToAquire1", &C::SkinToAquire1)
            .Field("SkinToAquire2", &C::SkinToAquire2)
            .Field("SkinToAquire3", &C::SkinToAquire3)
            .Field("SkinToAquire4", &C::SkinToAquire4)
            .Field("SkinToAquire5", &C::SkinToAquire5)
            .Field("SkinToAquire6", &C::SkinToAquire6)
            .Field("SkinToAquire7", &C::SkinToAquire7)
            .Field("SkinToAquire8", &C::SkinToAquire8)
            .Field("SkinToAquire9", &C::SkinToAquire9)
            .Field("SkinToAquire10", &C::SkinToAquire10)
            .Field("SkinToAquire11", &C::SkinToAquire11);
    }

    // The trail's start colour of each skin.
    static Color TrailColor(int skinNumber);

    void OnCreate() override;

  private:
    const AssetPath& SpriteOf(int skinNumber) const;
    TrailRenderer* FindTrail() const;

    int _aquiredSkin = 0;
    AssetPath _aquiredSprite;
};

}  // namespace brasvel
