#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"

namespace brasvel {

void RegisterAudioClasses(TypeRegistry& types) {
    types.Register<MusicSource>();
    types.Register<AudioSource>();
}

}  // namespace brasvel
