// Paints the interface pictures: stretchable panels and buttons, icons, the ink and
// loading bars, the title logo and the chapter cards. Panels and buttons keep their
// corners inside a wide margin so they can be drawn as nine-slice images.
#pragma once

#include "tools/make_assets/AssetFolder.h"

namespace brasvel {

class UiArt {
  public:
    explicit UiArt(AssetFolder& out) : out_(out) {}

    void makeAll();

  private:
    void panels();
    void icons();
    void bars();
    void logo();
    void chapterCards();
    void white();

    AssetFolder& out_;
};

}  // namespace brasvel
