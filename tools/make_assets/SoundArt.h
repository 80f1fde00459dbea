// Synthesises the game's sounds: one short, soft effect per clip name the game
// plays, a button click, and a gentle music bed that loops without a seam.
#pragma once

#include "tools/make_assets/AssetFolder.h"
#include "tools/make_assets/SoundBuffer.h"

namespace brasvel {

class SoundArt {
  public:
    static constexpr int kSampleRate = 22050;

    explicit SoundArt(AssetFolder& out) : out_(out) {}

    void makeAll();

  private:
    void save(SoundBuffer& buffer, const char* name, float peak);
    void buttonClick();
    void buttonSound();
    void coinPickup();
    void boop();
    void powerUpCollect();
    void die();
    void win();
    void fairyDust();
    void lightSound();
    void gainStar();
    void music();

    AssetFolder& out_;
};

}  // namespace brasvel
