// Where a sound named by its stem lives under the assets folder. The desktop keeps WAV and the
// page ships Ogg Vorbis, so a name or a "sounds/NAME.wav" path stands for either file. Kept
// below the scene loader and the browser port, which check files exist without playing them.
#pragma once

#include <filesystem>
#include <string_view>

namespace brasvel {

// The file a clip name resolves to (".wav" first, then ".ogg"), or empty when neither exists.
std::filesystem::path FindClipFile(const std::filesystem::path& assetRoot, std::string_view name);

// Whether a sound's path under the assets folder ("sounds/NAME.wav") can be played. A sound is
// played by its name from whichever of its formats is there (the page ships Ogg Vorbis where the
// desktop keeps WAV), so the path stands for either file.
bool SoundPathFound(const std::filesystem::path& assetRoot, const std::filesystem::path& rel);

}  // namespace brasvel
