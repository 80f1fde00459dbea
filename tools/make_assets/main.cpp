// brasvel_make_assets: regenerates the game's pictures and sounds into a folder.
// Usage: brasvel_make_assets <output-dir>  (writes <dir>/sprites/*.png, <dir>/sounds/*.wav)
// Every random choice is seeded from the asset's name, so runs are reproducible.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/make_assets/AssetFolder.h"
#include "tools/make_assets/BackgroundArt.h"
#include "tools/make_assets/SoundArt.h"
#include "tools/make_assets/SpriteArt.h"
#include "tools/make_assets/UiArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        brasvel::AssetFolder sprites(root / "sprites");
        brasvel::SpriteArt(sprites).makeAll();
        brasvel::BackgroundArt(sprites).makeAll();
        brasvel::UiArt(sprites).makeAll();
        brasvel::AssetFolder sounds(root / "sounds");
        brasvel::SoundArt(sounds).makeAll();
        std::printf("wrote %zu pictures (%ju bytes) to %s\n", sprites.written().size(),
                    static_cast<std::uintmax_t>(sprites.totalBytes()), (root / "sprites").c_str());
        std::printf("wrote %zu sounds (%ju bytes) to %s\n", sounds.written().size(),
                    static_cast<std::uintmax_t>(sounds.totalBytes()), (root / "sounds").c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brasvel_make_assets: %s\n", e.what());
        return 1;
    }
    SDL_Quit();
    return 0;
}
