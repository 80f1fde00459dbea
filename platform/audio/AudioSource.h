// An audio output on an entity: plays clips once, each mixed over whatever already plays on it,
// so a new sound never cuts an earlier one. Clips are sound files under assets/sounds/, named by
// their file stem; they play through the World's AudioSystem at Volume times the scale given.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class AudioSource : public Component {
  public:
    float Volume = 1;  // 0..1

    static void Describe(ClassTable<AudioSource>& t) { t.Field<&AudioSource::Volume>(); }

    // Nothing plays without an AudioSystem in the World, or for an empty clip.
    void PlayOneShot(const AssetPath& clip, float volumeScale = 1);
};

}  // namespace brasvel
