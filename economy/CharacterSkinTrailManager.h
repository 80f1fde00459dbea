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
        t.Field<&C::LightCharacter>()
            .Field<&C::DefaultSkin>()
            .Field<&C::SkinToAquire1>()
            .Field<&C::SkinToAquire2>()
            .Field<&C::SkinToAquire3>()
            .Field<&C::SkinToAquire4>()
            .Field<&C::SkinToAquire5>()
            .Field<&C::SkinToAquire6>()
            .Field<&C::SkinToAquire7>()
            .Field<&C::SkinToAquire8>()
            .Field<&C::SkinToAquire9>()
            .Field<&C::SkinToAquire10>()
            .Field<&C::SkinToAquire11>();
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
