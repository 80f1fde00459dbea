// The game's achievement and leaderboard keys, and the game service's identifier for each. The
// keys are constants that game code passes to GameServicesManager; the identifiers are
// deployment settings read once at start-up from assets/config/game_services.json and kept by
// this service of the World (world.Context().Find<AchievementIds>()), so no identifier is ever a
// constant of the logic.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/SettingsFile.h"

namespace brasvel {

// The one table of keys: each is a constant of AchievementIds named as the key it holds, and an
// entry of AchievementIds::kAll.
#define BRASVEL_ACHIEVEMENT_KEYS(KEY)                   \
    KEY(achievement_achievement_newbie)                 \
    KEY(achievement_achievement_electric_danger)        \
    KEY(achievement_achievement_ufo_danger)             \
    KEY(achievement_achievement_getting_better)         \
    KEY(achievement_achievement_baloon_danger)          \
    KEY(achievement_achievement_adventurer)             \
    KEY(achievement_achievement_faraon_danger)          \
    KEY(achievement_achievement_star)                   \
    KEY(achievement_achievement_elite)                  \
    KEY(achievement_achievement_master)                 \
    KEY(achievement_achievement_dragon_danger)          \
    KEY(achievement_achievement_light_master)           \
    KEY(achievement_achievement_black_smoke)            \
    KEY(achievement_achievement_celestial)              \
    KEY(achievement_achievement_divine)                 \
    KEY(achievement_achievement_master_of_the_universe) \
    KEY(achievement_achievement_junior_collector)       \
    KEY(achievement_achievement_medior_collector)       \
    KEY(achievement_achievement_senior_collector)       \
    KEY(achievement_achievement_silver_collector)       \
    KEY(achievement_achievement_gold_collector)         \
    KEY(achievement_achievement_fun_in_egypt)           \
    KEY(achievement_achievement_fun_in_japan)           \
    KEY(achievement_achievement_fun_in_industrial)      \
    KEY(achievement_achievement_challenge_accepted)     \
    KEY(achievement_achievement_magnet_upgrade)         \
    KEY(achievement_achievement_invincibility_upgrade)  \
    KEY(achievement_achievement_speed_upgrade)          \
    KEY(achievement_achievement_slow_upgrade)           \
    KEY(achievement_achievement_fancy_skin)             \
    KEY(leaderboard_nr_stars_gained)

class Logger;
class World;

class AchievementIds {
  public:
#define BRASVEL_KEY_CONSTANT(name) static constexpr std::string_view name = #name;
    BRASVEL_ACHIEVEMENT_KEYS(BRASVEL_KEY_CONSTANT)
#undef BRASVEL_KEY_CONSTANT

    // Every key above, in the table's order (the count follows from the table).
#define BRASVEL_KEY_ENTRY(name) name,
    static constexpr std::array kAll = {BRASVEL_ACHIEVEMENT_KEYS(BRASVEL_KEY_ENTRY)};
#undef BRASVEL_KEY_ENTRY

    static constexpr std::string_view kConfigFile = "config/game_services.json";
    static constexpr size_t kIdentifierLength = 18;

    // Every identifier is its own key until a configuration is read.
    AchievementIds();

    // Reads <assetsRoot>/config/game_services.json. A missing or bad file, or a bad entry, is
    // logged and leaves the identifiers concerned as their key names, so nothing stops working.
    static std::unique_ptr<AchievementIds> Load(const std::filesystem::path& assetsRoot,
                                                Logger& log);
    // Its file as start-up reads it, read into this table.
    SettingsSource Source();

    // The service's identifier for `key`; a key not in the table is passed through unchanged.
    std::string Identifier(std::string_view key) const;
    // The identifier through the world's table, or `key` itself when the world has none.
    static std::string Resolve(const World& world, std::string_view key);

    static bool IsLeaderboard(std::string_view key) {
        return key.starts_with("leaderboard_");
    }
    // The key whose identifier this is; empty for an identifier of no key.
    std::string_view KeyOf(std::string_view identifier) const;

  private:
    void Read(SettingsFile& file);

    std::map<std::string, std::string, std::less<>> ids_;
};

}  // namespace brasvel
