// Which scene the World shows: the scene list, the active scene, and loads. A load asked for
// in a frame happens at its end, once the files the scene names are ready; the old scene goes
// (the entities that survive scene loads stay) only once the new file has loaded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/SceneList.h"

namespace brasvel {

class World;

class SceneDirector {
  public:
    explicit SceneDirector(World& world) : world_(world) {}
    SceneDirector(const SceneDirector&) = delete;
    SceneDirector& operator=(const SceneDirector&) = delete;

    // A load at the end of the frame; a name or index not in the scene list is refused with a
    // log line. Returns whether the request was accepted.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    // Loads at once (start-up and tests). False when the file is bad: the old scene stays.
    bool LoadSceneNow(int index);
    int ActiveSceneIndex() const { return activeScene_; }
    std::string ActiveSceneName() const;
    const SceneList& Scenes() const { return scenes_; }
    SceneList& EditScenes() { return scenes_; }
    // Asked at the end of each frame with the file of a requested scene: while it says no, the
    // request waits and the current scene runs on (a page still fetching the art a scene names).
    // None: every request is applied at once.
    void SetSceneFilesReady(std::function<bool(const std::string& file)> ready) {
        filesReady_ = std::move(ready);
    }

  private:
    friend class World;  // applies a requested load at the end of its frame
    void ApplyPendingLoad();
    bool Swap(int index);
    bool Request(std::optional<int> index, const std::string& refusal);

    World& world_;
    SceneList scenes_;
    int activeScene_ = -1;
    std::optional<int> pending_;
    std::function<bool(const std::string&)> filesReady_;
    bool reportedWaiting_ = false;  // the line about a waiting scene, once per request
};

}  // namespace brasvel
