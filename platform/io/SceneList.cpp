#include "platform/io/SceneList.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/JsonDocument.h"

namespace brasvel {

namespace {
// Scene names become file names: keep them to plain letters, digits, '_' and '-'.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

bool SceneList::Load(const std::filesystem::path& assetsRoot, Logger& log) {
    const auto path = assetsRoot / "scenes" / "scenes.json";
    // Far above a list of a few hundred names; an entry is a name or a {name, file} object.
    constexpr JsonDocument::Format kFormat{1, 1024 * 1024, 2, false};
    std::string why;
    std::error_code readError;
    auto doc = JsonDocument::Read(path, path.string(), kFormat, why, &readError);
    if (!doc) {
        log.Warn(std::string(readError == std::errc::no_such_file_or_directory
                                 ? "Scene list missing: "
                                 : "Scene list unreadable: ") +
                 path.string() + ": " + why);
        return false;
    }
    const nlohmann::json& j = doc->Root();
    if (!j.contains("scenes") || !j["scenes"].is_array()) {
        log.Warn("Scene list unreadable: " + path.string() + ": needs a \"scenes\" array");
        return false;
    }
    std::vector<std::string> names, files;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> seen;
    for (auto& n : j["scenes"]) {
        std::string name, file;
        if (n.is_string()) {
            name = file = n.get<std::string>();
        } else if (n.is_object() && n.value("name", nlohmann::json()).is_string() &&
                   n.value("file", nlohmann::json()).is_string()) {
            name = n["name"].get<std::string>();
            file = n["file"].get<std::string>();
        }
        if (!IsPlainName(name) || !IsPlainName(file) ||
            !seen.emplace(name, static_cast<int>(names.size())).second) {
            log.Warn("Scene list has a bad or repeated name: " + path.string());
            return false;
        }
        names.push_back(std::move(name));
        files.push_back(std::move(file));
    }
    names_ = std::move(names);
    files_ = std::move(files);
    indexOf_ = std::move(seen);
    return true;
}

void SceneList::Set(std::vector<std::string> names) {
    names_ = names;
    files_ = std::move(names);
    IndexNames();
}

void SceneList::IndexNames() {
    indexOf_.clear();
    // A repeated name finds its first place, as a search from the front would.
    for (size_t i = 0; i < names_.size(); ++i) indexOf_.emplace(names_[i], static_cast<int>(i));
}

std::optional<int> SceneList::IndexOf(std::string_view name) const {
    const auto it = indexOf_.find(name);
    if (it == indexOf_.end()) return std::nullopt;
    return it->second;
}

const std::string* SceneList::NameAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &names_[index];
}

}  // namespace brasvel
