// An output folder of the generator: creates it, saves pictures and sounds into it
// and keeps the list of files written, so the tool can report what it made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/make_assets/Canvas.h"

namespace brasvel {

class AssetFolder {
  public:
    explicit AssetFolder(std::filesystem::path dir);

    enum class Finish {
        FadeBorders,  // sprites: borders faded so no glow ends in a hard edge
        Opaque,       // backgrounds: saved without alpha
        AsIs,         // textures that tile or must stay exact
    };

    // Saves <name>.png.
    void savePicture(Canvas& canvas, const std::string& name, Finish finish = Finish::FadeBorders);
    // Saves <name>.wav from samples in -1..1.
    void saveSound(const std::vector<float>& samples, int sampleRate, const std::string& name);

    const std::vector<std::filesystem::path>& written() const { return written_; }
    std::uintmax_t totalBytes() const;

  private:
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace brasvel
