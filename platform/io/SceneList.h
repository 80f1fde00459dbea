// The ordered list of scenes: index 0 is the menu, the levels follow. Scenes load by index or
// by name, and only names in this list ever become file paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brasvel {

class Logger;

class SceneList {
  public:
    // Reads "scenes/scenes.json" under the assets folder: {"version": 1, "scenes": [...]}, where
    // each entry is a name (file scenes/<name>.json) or {"name": N, "file": F} (scenes/<F>.json),
    // so several listed scenes can share one file.
    bool Load(const std::filesystem::path& assetsRoot, Logger& log);
    void Set(std::vector<std::string> names);

    std::optional<int> IndexOf(std::string_view name) const;
    const std::string* NameAt(int index) const;
    int Count() const { return static_cast<int>(names_.size()); }
    // The file of a listed scene, relative to the assets folder.
    std::string FileAt(int index) const {
        return "scenes/" + files_.at(static_cast<size_t>(index)) + ".json";
    }

  private:
    // Lets find() take a string_view without building a std::string per lookup.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    void IndexNames();

    std::vector<std::string> names_;
    std::vector<std::string> files_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> indexOf_;
};

}  // namespace brasvel
