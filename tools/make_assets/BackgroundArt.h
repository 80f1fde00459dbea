// Paints the full-screen backgrounds: the menu and one look per chapter, all dark
// blue-to-purple skies with softly glowing scenery. The painters take any canvas
// size, so the chapter cards of the menus reuse them in small.
#pragma once

#include "tools/make_assets/AssetFolder.h"

namespace brasvel {

class BackgroundArt {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 576;

    explicit BackgroundArt(AssetFolder& out) : out_(out) {}

    void makeAll();

    static void paintMenu(Canvas& canvas);
    static void paintCity(Canvas& canvas);
    static void paintEgypt(Canvas& canvas);
    static void paintJapan(Canvas& canvas);
    static void paintIndustrial(Canvas& canvas);
    static void paintChallenges(Canvas& canvas);

  private:
    AssetFolder& out_;
};

}  // namespace brasvel
