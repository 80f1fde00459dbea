#include "frame/AchievementIds.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

bool IsIdentifier(const std::string& s) {
    return s.size() == AchievementIds::kIdentifierLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

AchievementIds::AchievementIds() {
    for (std::string_view key : kAll) ids_.emplace(std::string(key), std::string(key));
}

std::unique_ptr<AchievementIds> AchievementIds::Load(const std::filesystem::path& assetsRoot,
                                                     Logger& log) {
    auto table = std::make_unique<AchievementIds>();
    const std::filesystem::path file = assetsRoot / kConfigFile;
    const std::string name = std::string(kConfigFile);
    std::error_code readError;
    std::optional<std::string> text = ReadWholeFile(file, &readError);
    if (!text) {
        log.Warn(name + ": cannot read (" + readError.message() +
                 "); achievements are reported by key name");
        return table;
    }
    std::string error;
    std::optional<Json> j = SceneLoader::ParseBounded(*text, error);
    if (j && !j->is_object()) error = "not a JSON object";
    if (error.empty()) {
        auto v = j->find("version");
        if (v == j->end() || !v->is_number_integer() || v->get<int>() != kFormatVersion)
            error = "not version " + std::to_string(kFormatVersion);
    }
    auto ids = error.empty() ? j->find("ids") : Json::iterator{};
    if (error.empty() && (ids == j->end() || !ids->is_object())) error = "no \"ids\" object";
    if (!error.empty()) {
        log.Warn(name + ": " + error + "; achievements are reported by key name");
        return table;
    }
    for (auto& [key, value] : ids->items()) {
        auto slot = table->ids_.find(key);
        if (slot == table->ids_.end()) {
            log.Warn(name + ": unknown key " + key);
            continue;
        }
        if (!value.is_string() || !IsIdentifier(value.get<std::string>())) {
            log.Warn(name + ": " + key + " is not an identifier of " +
                     std::to_string(kIdentifierLength) + " letters and digits");
            continue;
        }
        slot->second = value.get<std::string>();
    }
    for (std::string_view key : kAll)
        if (!ids->contains(key)) log.Warn(name + ": no identifier for " + std::string(key));
    return table;
}

std::string AchievementIds::Identifier(std::string_view key) const {
    auto it = ids_.find(key);
    return it == ids_.end() ? std::string(key) : it->second;
}

std::string AchievementIds::Resolve(const World& world, std::string_view key) {
    if (const auto* table = world.Service<AchievementIds>()) return table->Identifier(key);
    return std::string(key);
}

std::string_view AchievementIds::KeyOf(std::string_view identifier) const {
    for (const auto& [key, id] : ids_)
        if (id == identifier) return key;
    return {};
}

}  // namespace brasvel
