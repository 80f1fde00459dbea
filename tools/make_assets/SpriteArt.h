// Paints the game's sprites: the glowing character and its skins, ink and particle
// textures, pickups, enemies and stage pieces. All have transparent backgrounds and
// glow outwards, so they read under normal and additive blending alike.
#pragma once

#include "tools/make_assets/AssetFolder.h"

namespace brasvel {

class SpriteArt {
  public:
    explicit SpriteArt(AssetFolder& out) : out_(out) {}

    void makeAll();

  private:
    void character();
    void skins();
    void ghost();
    void inkAndParticles();
    void particleSheet();
    void stars();
    void coin();
    void powerUps();
    void spikes();
    void tower();
    void ufo();
    void balloon();
    void pharaoh();
    void dragon();
    void smoke();
    void finish();
    void block();
    void lamps();
    void flare();

    AssetFolder& out_;
};

}  // namespace brasvel
