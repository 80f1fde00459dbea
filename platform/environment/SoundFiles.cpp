#include "platform/environment/SoundFiles.h"

#include <string>
#include <system_error>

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

}  // namespace brasvel
