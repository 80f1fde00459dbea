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
    // Reads "scenes/scenes.json" under the assets folder: {"version": 1, "scenes": [names]}.
    bool Load(const std::filesystem::path& assetsRoot, Logger& log);
    void Set(std::vector<std::string> names) { names_ = std::move(names); }

    std::optional<int> IndexOf(std::string_view name) const;
    const std::string* NameAt(int index) const;
    int Count() const { return static_cast<int>(names_.size()); }
    // The file of a listed scene: scenes/<name>.json under the assets folder.
    static std::string FileOf(std::string_view name) {
        return "scenes/" + std::string(name) + ".json";
    }

  private:
    std::vector<std::string> names_;
};

}  // namespace brasvel
