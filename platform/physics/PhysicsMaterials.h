// The named physics materials (friction, bounciness) of the game, read once from a data file
// such as assets/physics/materials.json:
//   {"version": 1, "materials": {"Bouncy": {"friction": 0.4, "bounciness": 0.8}, ...}}
// Scenes refer to materials by name; a name that is not defined logs and gives the defaults.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/physics/PhysicsTypes.h"

namespace brasvel {

class JsonDocument;
class Logger;

class PhysicsMaterials {
  public:
    explicit PhysicsMaterials(Logger& log) : log_(log) {}

    // Replaces the table. False, with a log line naming the file, when the file is missing or
    // not of the format; a material with a bad value is skipped with its own log line.
    bool Load(const std::filesystem::path& file);
    bool LoadText(std::string_view text, const std::string& source);
    // Far above a table of a few dozen materials.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // An empty name means the defaults, silently.
    PhysicsMaterial Find(std::string_view name) const;
    bool Has(std::string_view name) const { return materials_.find(name) != materials_.end(); }
    size_t Count() const { return materials_.size(); }

  private:
    bool Use(const JsonDocument& doc);

    Logger& log_;
    std::map<std::string, PhysicsMaterial, std::less<>> materials_;
};

}  // namespace brasvel
