// The colours of the game's look, in one place so every picture shares them:
// bright neon hues over deep blue and purple.
#pragma once

#include "tools/make_assets/Color.h"

namespace brasvel {

struct Palette {
    static constexpr Color kCyan{0.25f, 0.9f, 1.0f, 1.0f};
    static constexpr Color kMagenta{1.0f, 0.3f, 0.9f, 1.0f};
    static constexpr Color kViolet{0.62f, 0.38f, 1.0f, 1.0f};
    static constexpr Color kBlue{0.3f, 0.5f, 1.0f, 1.0f};
    static constexpr Color kStarYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Color kGold{1.0f, 0.74f, 0.2f, 1.0f};
    static constexpr Color kGreen{0.3f, 1.0f, 0.55f, 1.0f};
    static constexpr Color kRed{1.0f, 0.22f, 0.32f, 1.0f};
    static constexpr Color kOrange{1.0f, 0.55f, 0.15f, 1.0f};
    static constexpr Color kPink{1.0f, 0.45f, 0.72f, 1.0f};
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kDim{0.45f, 0.5f, 0.72f, 1.0f};

    // Dark backdrop: night blue at the top, purple at the bottom.
    static constexpr Color kSkyTop{0.025f, 0.035f, 0.12f, 1.0f};
    static constexpr Color kSkyBottom{0.13f, 0.045f, 0.23f, 1.0f};
    // Body of panels, buttons and blocks.
    static constexpr Color kPanel{0.045f, 0.055f, 0.16f, 1.0f};
    static constexpr Color kSilhouette{0.02f, 0.02f, 0.07f, 1.0f};
};

}  // namespace brasvel
