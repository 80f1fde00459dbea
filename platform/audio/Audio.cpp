#include "platform/audio/Audio.h"

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Log.h"

namespace brasvel {

std::unique_ptr<AudioOutput> CreateAudioOutput(const AudioConfig& config) {
    if (!config.silent) {
        if (auto mixer = MixerAudio::Open(config)) return mixer;
        if (config.log) config.log->Write("No sound device: playing silently");
    }
    return std::make_unique<SilentAudio>(config.assetRoot);
}

}  // namespace brasvel
