#include "platform/SceneList.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace brasvel {

namespace {
// Scene names become file names: keep them to plain letters, digits, '_' and '-'.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
bool IndexIn(const std::vector<std::string>& names, const std::string& name) {
    for (auto& n : names)
        if (n == name) return true;
    return false;
}
}  // namespace

bool SceneList::Load(const std::filesystem::path& assetsRoot, Logger& log) {
    const auto path = assetsRoot / "scenes" / "scenes.json";
    std::ifstream in(path);
    if (!in) {
        log.Write("Scene list missing: " + path.string());
        return false;
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        log.Write("Scene list unreadable: " + path.string());
        return false;
    }
    std::vector<std::string> names, files;
    for (auto& n : j["scenes"]) {
        std::string name, file;
        if (n.is_string()) {
            name = file = n.get<std::string>();
        } else if (n.is_object() && n.value("name", nlohmann::json()).is_string() &&
                   n.value("file", nlohmann::json()).is_string()) {
            name = n["name"].get<std::string>();
            file = n["file"].get<std::string>();
        }
        if (!IsPlainName(name) || !IsPlainName(file) || IndexIn(names, name)) {
            log.Write("Scene list has a bad or repeated name: " + path.string());
            return false;
        }
        names.push_back(std::move(name));
        files.push_back(std::move(file));
    }
    names_ = std::move(names);
    files_ = std::move(files);
    return true;
}

std::optional<int> SceneList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

const std::string* SceneList::NameAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &names_[index];
}

}  // namespace brasvel
