// Saving with errors turned into exceptions: a generator run that cannot write a
// file must fail loudly rather than leave a half-made asset folder.
#include "tools/make_assets/AssetFolder.h"

#include <SDL.h>

#include <stdexcept>

#include "tools/make_assets/WavWriter.h"

namespace brasvel {

AssetFolder::AssetFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
}

void AssetFolder::savePicture(Canvas& canvas, const std::string& name, Finish finish) {
    if (finish == Finish::FadeBorders) canvas.fadeBorders(3.0f);
    const auto path = dir_ / (name + ".png");
    if (!canvas.savePng(path, finish != Finish::Opaque)) {
        throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
    }
    written_.push_back(path);
}

void AssetFolder::saveSound(const std::vector<float>& samples, int sampleRate,
                            const std::string& name) {
    const auto path = dir_ / (name + ".wav");
    if (!WavWriter::write(path, samples, sampleRate)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    written_.push_back(path);
}

std::uintmax_t AssetFolder::totalBytes() const {
    std::uintmax_t total = 0;
    for (const auto& p : written_) total += std::filesystem::file_size(p);
    return total;
}

}  // namespace brasvel
