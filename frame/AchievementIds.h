// The game's achievement and leaderboard keys, and the game service's identifier for each. The
// keys are constants that game code passes to GameServicesManager; the identifiers are
// deployment settings read once at start-up from assets/config/game_services.json and kept by
// this service of the World (world.Service<AchievementIds>()), so no identifier is ever a
// constant of the logic.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brasvel {

class Logger;
class World;

class AchievementIds {
  public:
    static constexpr std::string_view achievement_achievement_newbie =
        "achievement_achievement_newbie";
    static constexpr std::string_view achievement_achievement_electric_danger =
        "achievement_achievement_electric_danger";
    static constexpr std::string_view achievement_achievement_ufo_danger =
        "achievement_achievement_ufo_danger";
    static constexpr std::string_view achievement_achievement_getting_better =
        "achievement_achievement_getting_better";
    static constexpr std::string_view achievement_achievement_baloon_danger =
        "achievement_achievement_baloon_danger";
    static constexpr std::string_view achievement_achievement_adventurer =
        "achievement_achievement_adventurer";
    static constexpr std::string_view achievement_achievement_faraon_danger =
        "achievement_achievement_faraon_danger";
    static constexpr std::string_view achievement_achievement_star = "achievement_achievement_star";
    static constexpr std::string_view achievement_achievement_elite =
        "achievement_achievement_elite";
    static constexpr std::string_view achievement_achievement_master =
        "achievement_achievement_master";
    static constexpr std::string_view achievement_achievement_dragon_danger =
        "achievement_achievement_dragon_danger";
    static constexpr std::string_view achievement_achievement_light_master =
        "achievement_achievement_light_master";
    static constexpr std::string_view achievement_achievement_black_smoke =
        "achievement_achievement_black_smoke";
    static constexpr std::string_view achievement_achievement_celestial =
        "achievement_achievement_celestial";
    static constexpr std::string_view achievement_achievement_divine =
        "achievement_achievement_divine";
    static constexpr std::string_view achievement_achievement_master_of_the_universe =
        "achievement_achievement_master_of_the_universe";
    static constexpr std::string_view achievement_achievement_junior_collector =
        "achievement_achievement_junior_collector";
    static constexpr std::string_view achievement_achievement_medior_collector =
        "achievement_achievement_medior_collector";
    static constexpr std::string_view achievement_achievement_senior_collector =
        "achievement_achievement_senior_collector";
    static constexpr std::string_view achievement_achievement_silver_collector =
        "achievement_achievement_silver_collector";
    static constexpr std::string_view achievement_achievement_gold_collector =
        "achievement_achievement_gold_collector";
    static constexpr std::string_view achievement_achievement_fun_in_egypt =
        "achievement_achievement_fun_in_egypt";
    static constexpr std::string_view achievement_achievement_fun_in_japan =
        "achievement_achievement_fun_in_japan";
    static constexpr std::string_view achievement_achievement_fun_in_industrial =
        "achievement_achievement_fun_in_industrial";
    static constexpr std::string_view achievement_achievement_challenge_accepted =
        "achievement_achievement_challenge_accepted";
    static constexpr std::string_view achievement_achievement_magnet_upgrade =
        "achievement_achievement_magnet_upgrade";
    static constexpr std::string_view achievement_achievement_invincibility_upgrade =
        "achievement_achievement_invincibility_upgrade";
    static constexpr std::string_view achievement_achievement_speed_upgrade =
        "achievement_achievement_speed_upgrade";
    static constexpr std::string_view achievement_achievement_slow_upgrade =
        "achievement_achievement_slow_upgrade";
    static constexpr std::string_view achievement_achievement_fancy_skin =
        "achievement_achievement_fancy_skin";
    static constexpr std::string_view leaderboard_nr_stars_gained = "leaderboard_nr_stars_gained";

    static constexpr std::array<std::string_view, 31> kAll = {
        achievement_achievement_newbie,
        achievement_achievement_electric_danger,
        achievement_achievement_ufo_danger,
        achievement_achievement_getting_better,
        achievement_achievement_baloon_danger,
        achievement_achievement_adventurer,
        achievement_achievement_faraon_danger,
        achievement_achievement_star,
        achievement_achievement_elite,
        achievement_achievement_master,
        achievement_achievement_dragon_danger,
        achievement_achievement_light_master,
        achievement_achievement_black_smoke,
        achievement_achievement_celestial,
        achievement_achievement_divine,
        achievement_achievement_master_of_the_universe,
        achievement_achievement_junior_collector,
        achievement_achievement_medior_collector,
        achievement_achievement_senior_collector,
        achievement_achievement_silver_collector,
        achievement_achievement_gold_collector,
        achievement_achievement_fun_in_egypt,
        achievement_achievement_fun_in_japan,
        achievement_achievement_fun_in_industrial,
        achievement_achievement_challenge_accepted,
        achievement_achievement_magnet_upgrade,
        achievement_achievement_invincibility_upgrade,
        achievement_achievement_speed_upgrade,
        achievement_achievement_slow_upgrade,
        achievement_achievement_fancy_skin,
        leaderboard_nr_stars_gained};

    static constexpr std::string_view kConfigFile = "config/game_services.json";
    static constexpr int kFormatVersion = 1;
    static constexpr size_t kIdentifierLength = 18;

    // Every identifier is its own key until a configuration is read.
    AchievementIds();

    // Reads <assetsRoot>/config/game_services.json. A missing or bad file, or a bad entry, is
    // logged and leaves the identifiers concerned as their key names, so nothing stops working.
    static std::unique_ptr<AchievementIds> Load(const std::filesystem::path& assetsRoot,
                                                Logger& log);

    // The service's identifier for `key`; a key not in the table is passed through unchanged.
    std::string Identifier(std::string_view key) const;
    // The identifier through the world's table, or `key` itself when the world has none.
    static std::string Resolve(const World& world, std::string_view key);

    static bool IsLeaderboard(std::string_view key) { return key.starts_with("leaderboard_"); }
    // A title for lists shown to the player: "achievement_achievement_fun_in_egypt" is
    // "Fun In Egypt", "leaderboard_nr_stars_gained" is "Nr Stars Gained".
    static std::string DisplayName(std::string_view key);

  private:
    std::map<std::string, std::string, std::less<>> ids_;
};

}  // namespace brasvel
