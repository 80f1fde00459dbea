// Plays small keyframed clips from scene data on its entity and its children: position,
// scale, colour and alpha of a UI image or text or sprite, and active flags. Named triggers
// start clips. Steps with scaled time unless `UnscaledTime` is set.
//
// {"type": "Animator", "Clips": [{"name": "endSceneFade", "trigger": "endSceneFade",
//   "duration": 0.5, "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}]}
// properties: "x", "y", "scaleX", "scaleY", "alpha", "r", "g", "b", "active" (0 or 1)
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

struct AnimationTrack {
    std::string path;      // child path below the animator's entity; empty: the entity itself
    std::string property;  // one of the names above
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
};

struct AnimationClip {
    std::string name;
    std::string trigger;  // empty: only played by name, or as the default clip
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

template <>
struct FieldCodec<AnimationClip> {
    static FieldError Read(const Json& j, AnimationClip& out, LoadContext& ctx);
};

class Animator : public Component {
  public:
    std::vector<AnimationClip> Clips;
    std::string DefaultClip;  // played when the animator becomes live; empty: none
    bool UnscaledTime = false;

    static void Describe(ClassTable<Animator>& t) {
        t.Field<&Animator::Clips>()
            .Field<&Animator::DefaultClip>()
            .Field<&Animator::UnscaledTime>();
    }

    // Starts the clip bound to this trigger; false when none is.
    bool SetTrigger(const std::string& trigger);
    bool Play(const std::string& clipName);
    const std::string& CurrentClip() const { return current_; }
    float ClipTime() const { return time_; }
    // A clip is running (a finished clip that does not loop has stopped at its last values).
    bool IsPlaying() const { return playing_; }
    // Stops the current clip and puts back the values of its start: what it was doing is
    // undone, as when a transition is given up half way. False when no clip has played.
    bool Rewind();
    // Advances the current clip and applies it (called by the UI system each frame).
    void Advance(float dt);

  protected:
    void OnEnable() override;

  private:
    // What one track of the current clip drives, found when the clip starts (by id, so a
    // destroyed target is noticed and looked up again).
    struct Binding {
        ObjectId entity, rect, image, text, mesh, sprite;
    };
    const AnimationClip* Find(const std::string& clipName) const;
    void Bind(const AnimationClip& clip);
    Binding BindTrack(const AnimationTrack& track) const;
    void Apply(const AnimationClip& clip);

    std::vector<Binding> bindings_;  // one per track of the current clip

    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool pendingStart_ = false;  // played while not live: starts on enable
};

}  // namespace brasvel
