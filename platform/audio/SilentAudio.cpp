#include "platform/audio/SilentAudio.h"

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/environment/SoundFiles.h"

namespace brasvel {

bool SilentAudio::Exists(std::string_view name) const {
    if (name.empty()) return false;
    return assetRoot_.empty() || !FindClipFile(assetRoot_, name).empty();
}

bool SilentAudio::LoadClip(std::string_view name) {
    return Exists(name);
}

void SilentAudio::PlayOneShot(std::string_view name, float volume) {
    played_.push_back({std::string(name), Clamp01(volume), listenerVolume_, frame_, time_, false,
                       false, Exists(name)});
}

void SilentAudio::PlayMusic(std::string_view name, bool loop) {
    music_ = std::string(name);
    played_.push_back({music_, 1, listenerVolume_, frame_, time_, true, loop, Exists(name)});
}

void SilentAudio::SetListenerVolume(float volume) {
    listenerVolume_ = Clamp01(volume);
}

int SilentAudio::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(
        played_.begin(), played_.end(), [&](const Play& p) { return !p.music && p.name == name; }));
}

}  // namespace brasvel
