#include "platform/audio/Audio.h"

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Log.h"

namespace brasvel {

std::unique_ptr<AudioOutput> CreateAudioOutput(const AudioConfig& config) {
    if (!config.silent) {
        if (auto mixer = MixerAudio::Open(config)) return mixer;
        if (config.log) config.log->Warn("Sound is off: no sound device was found");
    }
    return std::make_unique<SilentAudio>(config.assetRoot);
}

}  // namespace brasvel
