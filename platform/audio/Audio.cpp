#include "platform/audio/Audio.h"

#include "platform/Log.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"

namespace brasvel {

std::filesystem::path FindClipFile(const std::filesystem::path& assetRoot, std::string_view name) {
    if (name.empty()) return {};
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = assetRoot / "sounds" / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool SoundPathFound(const std::filesystem::path& assetRoot, const std::filesystem::path& rel) {
    const std::filesystem::path ext = rel.extension();
    return rel.parent_path() == "sounds" && (ext == ".wav" || ext == ".ogg") &&
           !FindClipFile(assetRoot, rel.stem().string()).empty();
}

std::unique_ptr<AudioOutput> CreateAudioOutput(const AudioConfig& config) {
    if (!config.silent) {
        if (auto mixer = MixerAudio::Open(config)) return mixer;
        if (config.log) config.log->Warn("Sound is off: no sound device was found");
    }
    return std::make_unique<SilentAudio>(config.assetRoot);
}

}  // namespace brasvel
