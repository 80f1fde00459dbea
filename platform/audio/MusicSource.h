// Background music on an entity: the World's one music stream plays `Clip` (a file under
// assets/sounds/, by its file stem) while this component is live, looping unless told not to.
// A second source finds the stream playing and leaves it alone, starting and stopping nothing.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class MusicSource : public Component {
  public:
    AssetPath Clip;
    bool Loop = true;

    static void Describe(ClassTable<MusicSource>& t) {
        t.Field<&MusicSource::Clip>().Field<&MusicSource::Loop>();
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool started_ = false;  // this source started the stream, so it may stop it
};

}  // namespace brasvel
