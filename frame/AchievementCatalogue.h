// What the player reads of each achievement: its English name, how it is earned and, where it
// counts something (stars, coins, levels won), how far the player has come. The stored keys and
// the service's identifiers stay as they are ("baloon", "faraon"); only these texts are shown.
#pragma once

#include <string>
#include <string_view>

namespace brasvel {

class PreferencesStore;

class AchievementCatalogue {
  public:
    enum class Counts { Nothing, Stars, Coins, LevelsWon };
    struct Entry {
        std::string_view key;
        std::string_view name;
        std::string_view howToEarn;
        Counts counts = Counts::Nothing;
        int target = 0;
    };

    // The entry of an achievement or leaderboard key; null for a key it does not know.
    static const Entry* Find(std::string_view key);
    // The English name of a key; a key it does not know is shown as itself.
    static std::string NameOf(std::string_view key);
    // How the entry is earned and, while it is not yet earned and counts something, the
    // player's progress: "Collect 9 stars (5/9)".
    static std::string Detail(const Entry& entry, const PreferencesStore& prefs, bool earned);
};

}  // namespace brasvel
