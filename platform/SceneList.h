// The ordered list of scenes: index 0 is the menu, the levels follow. Scenes load by index or
// by name, and only names in this list ever become file paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brasvel {

class Logger;

class SceneList {
  public:
    // Reads "scenes/scenes.json" under the assets folder: {"version": 1, "scenes": [...]}, where
    // each entry is a name (file scenes/<name>.json) or {"name": N, "file": F} (scenes/<F>.json),
    // so several listed scenes can share one file.
    bool Load(const std::filesystem::path& assetsRoot, Logger& log);
    void Set(std::vector<std::string> names) {
        names_ = names;
        files_ = std::move(names);
    }

    std::optional<int> IndexOf(std::string_view name) const;
    const std::string* NameAt(int index) const;
    int Count() const { return static_cast<int>(names_.size()); }
    // The file of a listed scene, relative to the assets folder.
    std::string FileAt(int index) const {
        return "scenes/" + files_.at(static_cast<size_t>(index)) + ".json";
    }

  private:
    std::vector<std::string> names_;
    std::vector<std::string> files_;
};

}  // namespace brasvel
