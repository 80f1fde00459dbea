#include "frame/AchievementIds.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/io/SettingsFile.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

constexpr std::string_view kAllByName = "achievements are reported by key name";

// Letters and digits, as the game service writes them.
bool IsIdentifier(std::string_view s) {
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
    const SettingsSource source = table->Source();
    SettingsFile::ReadAll(assetsRoot, {&source, 1}, log);
    return table;
}

SettingsSource AchievementIds::Source() {
    return {kConfigFile, std::string(kAllByName), [this](SettingsFile& file) { Read(file); }};
}

void AchievementIds::Read(SettingsFile& file) {
    constexpr std::string_view kByName = "reported by its key name";
    std::string problem;
    const auto ids = file.Fields().Object("ids", problem);
    if (!ids) {
        file.Report(problem, kAllByName);
        return;
    }
    for (const auto& item : ids->Value().items()) {
        const std::string& key = item.key();
        auto slot = ids_.find(key);
        if (slot == ids_.end()) {
            file.Report(ids->Where(key) + " is not a key of the game", "ignored");
            continue;
        }
        if (auto id = ids->String(key, problem, IsIdentifier))
            slot->second = std::move(*id);
        else
            file.Report(problem, kByName);
    }
    for (std::string_view key : kAll)
        if (!ids->Find(key)) file.Report(ids->Where(key) + " is missing", kByName);
}

std::string AchievementIds::Identifier(std::string_view key) const {
    auto it = ids_.find(key);
    return it == ids_.end() ? std::string(key) : it->second;
}

std::string AchievementIds::Resolve(const World& world, std::string_view key) {
    if (const auto* table = world.Context().Find<AchievementIds>()) return table->Identifier(key);
    return std::string(key);
}

std::string_view AchievementIds::KeyOf(std::string_view identifier) const {
    for (const auto& [key, id] : ids_)
        if (id == identifier) return key;
    return {};
}

}  // namespace brasvel
