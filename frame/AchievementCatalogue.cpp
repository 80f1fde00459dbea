#include "frame/AchievementCatalogue.h"

#include <algorithm>
#include <array>

#include "frame/AchievementIds.h"
#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

namespace {

using Counts = AchievementCatalogue::Counts;
using Entry = AchievementCatalogue::Entry;
using Ids = AchievementIds;

// One row per key of AchievementIds, in the same order; the test holds them together.
constexpr std::array kEntries = {
    Entry{Ids::achievement_achievement_newbie, "Newbie", "Win level 1", Counts::LevelsWon, 1},
    Entry{Ids::achievement_achievement_electric_danger, "Electric Danger",
          "Get past the first electric tower"},
    Entry{Ids::achievement_achievement_ufo_danger, "UFO Danger", "Get past the first UFO"},
    Entry{Ids::achievement_achievement_getting_better, "Getting Better", "Win level 5",
          Counts::LevelsWon, 5},
    Entry{Ids::achievement_achievement_baloon_danger, "Balloon Danger",
          "Get past the first balloon"},
    Entry{Ids::achievement_achievement_adventurer, "Adventurer", "Win level 10", Counts::LevelsWon,
          10},
    Entry{Ids::achievement_achievement_faraon_danger, "Pharaoh Danger",
          "Get past the first pharaoh"},
    Entry{Ids::achievement_achievement_star, "Star", "Win level 15", Counts::LevelsWon, 15},
    Entry{Ids::achievement_achievement_elite, "Elite", "Win level 20", Counts::LevelsWon, 20},
    Entry{Ids::achievement_achievement_master, "Master", "Win level 25", Counts::LevelsWon, 25},
    Entry{Ids::achievement_achievement_dragon_danger, "Dragon Danger", "Get past the first dragon"},
    Entry{Ids::achievement_achievement_light_master, "Light Master", "Win level 30",
          Counts::LevelsWon, 30},
    Entry{Ids::achievement_achievement_black_smoke, "Black Smoke", "Get past the black smoke"},
    Entry{Ids::achievement_achievement_celestial, "Celestial", "Win level 35", Counts::LevelsWon,
          35},
    Entry{Ids::achievement_achievement_divine, "Divine", "Win level 40", Counts::LevelsWon, 40},
    Entry{Ids::achievement_achievement_master_of_the_universe, "Master of the Universe",
          "Win all 45 levels", Counts::LevelsWon, 45},
    Entry{Ids::achievement_achievement_junior_collector, "Junior Collector", "Collect 9 stars",
          Counts::Stars, 9},
    Entry{Ids::achievement_achievement_medior_collector, "Medior Collector", "Collect 15 stars",
          Counts::Stars, 15},
    Entry{Ids::achievement_achievement_senior_collector, "Senior Collector", "Collect 30 stars",
          Counts::Stars, 30},
    Entry{Ids::achievement_achievement_silver_collector, "Silver Collector", "Collect 50 stars",
          Counts::Stars, 50},
    Entry{Ids::achievement_achievement_gold_collector, "Gold Collector", "Collect 120 stars",
          Counts::Stars, 120},
    Entry{Ids::achievement_achievement_fun_in_egypt, "Fun in Egypt", "Open Egypt: 25 stars",
          Counts::Stars, 25},
    Entry{Ids::achievement_achievement_fun_in_japan, "Fun in Japan", "Open Japan: 50 stars",
          Counts::Stars, 50},
    Entry{Ids::achievement_achievement_fun_in_industrial, "Fun in Industrial",
          "Open Industrial: 75 stars", Counts::Stars, 75},
    Entry{Ids::achievement_achievement_challenge_accepted, "Challenge Accepted", "Hold 3000 coins",
          Counts::Coins, 3000},
    Entry{Ids::achievement_achievement_magnet_upgrade, "Magnet Upgrade", "Upgrade the magnet"},
    Entry{Ids::achievement_achievement_invincibility_upgrade, "Invincibility Upgrade",
          "Upgrade invincibility"},
    Entry{Ids::achievement_achievement_speed_upgrade, "Speed Upgrade", "Upgrade speed"},
    Entry{Ids::achievement_achievement_slow_upgrade, "Slow Motion Upgrade", "Upgrade slow motion"},
    Entry{Ids::achievement_achievement_fancy_skin, "Fancy Skin", "Buy a skin"},
    Entry{Ids::leaderboard_nr_stars_gained, "Stars Gained", "Your total of stars"},
};
static_assert(kEntries.size() == Ids::kAll.size());

int Counted(Counts counts, const PreferencesStore& prefs) {
    switch (counts) {
        case Counts::Stars:
            return prefs.GetInt(PrefKeys::TotalNumberOfStars, 0);
        case Counts::Coins:
            return prefs.GetInt(PrefKeys::TotalNumberOfCoins, 0);
        // The highest level opened is one past the highest won.
        case Counts::LevelsWon:
            return prefs.GetInt(PrefKeys::MaxLevelReached, 0) - 1;
        case Counts::Nothing:
            break;
    }
    return 0;
}

}  // namespace

const AchievementCatalogue::Entry* AchievementCatalogue::Find(std::string_view key) {
    auto it = std::find_if(kEntries.begin(), kEntries.end(),
                           [&](const Entry& e) { return e.key == key; });
    return it == kEntries.end() ? nullptr : &*it;
}

std::string AchievementCatalogue::NameOf(std::string_view key) {
    const Entry* entry = Find(key);
    return std::string(entry ? entry->name : key);
}

std::string AchievementCatalogue::Detail(const Entry& entry, const PreferencesStore& prefs,
                                         bool earned) {
    std::string out(entry.howToEarn);
    if (earned || entry.counts == Counts::Nothing || entry.target <= 0) return out;
    const int now = std::clamp(Counted(entry.counts, prefs), 0, entry.target);
    return out + " (" + std::to_string(now) + "/" + std::to_string(entry.target) + ")";
}

}  // namespace brasvel
